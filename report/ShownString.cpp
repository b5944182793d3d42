#include "report/ShownString.h"

#include "fileio/TextCodec.h"

namespace report {

namespace {

const QChar kEllipsis(0x2026);

bool TurnsDirection(char16_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || c == 0x200E || c == 0x200F || c == 0x061C;
}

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

QString WithVisibleEscapes(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u <= 0x9F)) {
            shown += QStringLiteral("\\x") + QString::number(u, 16).toUpper().rightJustified(2, QLatin1Char('0'));
        } else if (TurnsDirection(u)) {
            shown += QStringLiteral("\\u") + QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace report
