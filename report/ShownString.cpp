#include "report/ShownString.h"

#include "fileio/TextCodec.h"
#include "fileio/VisibleText.h"

namespace report {

namespace {

const QChar kEllipsis(0x2026);

}  // namespace

QString ShownString(const QString& text, qsizetype limit) {
    if (text.size() <= limit) {
        return text;
    }
    qsizetype cut = limit;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate()) {
        --cut;
    }
    return text.left(cut) + kEllipsis;
}

QString ShownCell(std::string_view cp1251, bool* wasCut) {
    const std::string shown = core::ShownText(cp1251);
    if (wasCut != nullptr) {
        *wasCut = shown.size() != cp1251.size();
    }
    return fileio::FromCp1251(shown).trimmed();
}

QString WithVisibleEscapes(const QString& text) { return fileio::WithVisibleEscapes(text); }

}  // namespace report
