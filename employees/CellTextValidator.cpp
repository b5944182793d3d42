#include "employees/CellTextValidator.h"

#include "core/FileBreaks.h"
#include "fileio/TextCodec.h"

CellTextValidator::CellTextValidator(QObject* parent) : QValidator(parent) {}

QValidator::State CellTextValidator::validate(QString& input, int& /*position*/) const {
    lastUnencodable_.clear();
    if (HasFileBreak(input)) {
        return Invalid;
    }
    lastUnencodable_ = core::FirstUnencodable(input);
    return lastUnencodable_.isEmpty() ? Acceptable : Invalid;
}

bool CellTextValidator::IsStorable(const QString& text) {
    return !HasFileBreak(text) && core::FirstUnencodable(text).isEmpty();
}

bool CellTextValidator::HasFileBreak(const QString& text) {
    for (const QChar c : text) {
        if (core::IsFileBreak(c.unicode())) {
            return true;
        }
    }
    return false;
}

QString CellTextValidator::WithoutFileBreaks(QString text) {
    for (QChar& c : text) {
        if (core::IsFileBreak(c.unicode())) {
            c = QChar(core::FileBreakStandIn(c.unicode()));
        }
    }
    return text;
}
