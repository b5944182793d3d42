#include "employees/CellTextValidator.h"

#include "fileio/TextCodec.h"

namespace {

// A field end, the two line-end characters and the byte the file reader takes for its end.
constexpr char16_t kFileBreaks[] = {u';', u'\r', u'\n', u'\x1a'};
constexpr char16_t kFieldEndStandIn = u',';
constexpr char16_t kLineBreakStandIn = u' ';

}  // namespace

CellTextValidator::CellTextValidator(QObject* parent) : QValidator(parent) {}

QValidator::State CellTextValidator::validate(QString& input, int& /*position*/) const {
    lastUnencodable_.clear();
    if (HasFileBreak(input)) {
        return Invalid;
    }
    lastUnencodable_ = FirstUnencodable(input);
    return lastUnencodable_.isEmpty() ? Acceptable : Invalid;
}

bool CellTextValidator::IsStorable(const QString& text) {
    return !HasFileBreak(text) && FirstUnencodable(text).isEmpty();
}

bool CellTextValidator::HasFileBreak(const QString& text) {
    for (const char16_t c : kFileBreaks) {
        if (text.contains(QChar(c))) {
            return true;
        }
    }
    return false;
}

QString CellTextValidator::WithoutFileBreaks(QString text) {
    for (const char16_t c : kFileBreaks) {
        text.replace(QChar(c), QChar(c == u';' ? kFieldEndStandIn : kLineBreakStandIn));
    }
    return text;
}

QString CellTextValidator::FirstUnencodable(const QString& text) {
    if (core::ToCp1251(text)) {
        return {};
    }
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        if (!core::ToCp1251(character)) {
            return character;
        }
        i += length - 1;
    }
    return {};
}
