#include "employees/CellTextValidator.h"

#include "core/FileBreaks.h"
#include "fileio/TextCodec.h"

CellTextValidator::CellTextValidator(QObject* parent) : QValidator(parent) {}

QValidator::State CellTextValidator::validate(QString& input, int& position) const {
    lastUnencodable_.clear();
    // A typed or pasted file break is left out and the rest kept: a name copied from a
    // spreadsheet cell brings its line end along.
    if (HasFileBreak(input)) {
        QString kept;
        kept.reserve(input.size());
        int keptPosition = position;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (core::IsFileBreak(input.at(i).unicode())) {
                if (i < position) {
                    --keptPosition;
                }
            } else {
                kept += input.at(i);
            }
        }
        input = kept;
        position = keptPosition;
    }
    lastUnencodable_ = fileio::FirstUnencodable(input);
    return lastUnencodable_.isEmpty() ? Acceptable : Invalid;
}

bool CellTextValidator::IsStorable(const QString& text) {
    return !HasFileBreak(text) && fileio::FirstUnencodable(text).isEmpty();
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
