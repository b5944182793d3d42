/*
 * Cuts and converts texts for display, leaving the cutting rule to core and the character
 * conversion and escaping to fileio.
 */
#include "report/ShownString.h"

#include "fileio/TextCodec.h"
#include "fileio/VisibleText.h"

namespace report {

namespace {

constexpr char16_t kEllipsis = u'\u2026';

}  // namespace

QString ShownString(const QString& text, qsizetype limit) {
    // Most texts are short: shown as they are, without a copy.
    if (text.size() <= limit) {
        return text;
    }
    const std::u16string_view units(QStringView(text).utf16(), static_cast<std::size_t>(text.size()));
    return QString::fromStdU16String(core::CutToShow(units, static_cast<std::size_t>(limit), kEllipsis));
}

QString ShownCell(std::string_view cp1251, bool* wasCut) {
    const std::string shown = core::ShownText(cp1251);
    // The sizes are compared in cp1251 bytes, before the conversion and the trim, so spaces
    // dropped at the ends do not count as a cut.
    if (wasCut != nullptr) {
        *wasCut = shown.size() != cp1251.size();
    }
    return fileio::FromCp1251(shown).trimmed();
}

QString WithVisibleEscapes(const QString& text) { return fileio::WithVisibleEscapes(text); }

}  // namespace report
