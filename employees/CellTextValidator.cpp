/*
 * Cleans or refuses text on its way into a cell editor, and offers the same rules as static
 * functions for text that comes without an editor. validate() first rewrites its input in place,
 * by the deputy list rules or by dropping file breaks, and only then looks for a character that
 * cannot be encoded. What it finds stays in lastUnencodable_ and leftOut_, which the delegate
 * reads when the editor signals an edit or a rejection.
 */
#include "employees/CellTextValidator.h"

#include "core/DeputyList.h"
#include "core/FileBreaks.h"
#include "fileio/TextCodec.h"

namespace employees {

CellTextValidator::CellTextValidator(QObject* parent) : QValidator(parent) {}

CellTextValidator::CellTextValidator(Kind kind, QObject* parent) : QValidator(parent), kind_(kind) {}

QValidator::State CellTextValidator::validate(QString& input, int& position) const {
    lastUnencodable_.clear();
    if (kind_ == Kind::DeputyList) {
        const QString kept = AsDeputyList(input);
        // Marks between numbers become spaces in place; only a character left out moves the cursor.
        if (kept.size() != input.size()) {
            leftOut_ = true;
            // Cleaning the part before the cursor alone gives its new place: "12a" with the cursor
            // at 3 becomes "12" with the cursor at 2.
            position = static_cast<int>(AsDeputyList(input.left(position)).size());
        }
        input = kept;
        return Acceptable;
    }
    // A typed or pasted file break is left out and the rest kept: a name copied from a
    // spreadsheet cell brings its line end along.
    if (HasFileBreak(input)) {
        QString kept;
        kept.reserve(input.size());
        int keptPosition = position;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (core::IsFileBreak(input.at(i).unicode())) {
                // Only breaks before the cursor pull it back: "a;b" with the cursor at 2 becomes
                // "ab" with the cursor at 1.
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

QString CellTextValidator::LeftOutFileBreaks(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const QChar c : text) {
        if (!core::IsFileBreak(c.unicode())) {
            kept += c;
        }
    }
    return kept;
}

QString CellTextValidator::AsDeputyList(const QString& text) {
    QString kept;
    kept.reserve(text.size());
    for (const char32_t c : text.toUcs4()) {
        switch (core::ClassifyDeputyCharacter(c)) {
        case core::DeputyCharacter::Digit:
            kept += QChar(static_cast<char16_t>(c));
            break;
        case core::DeputyCharacter::Separator:
            // One space per mark, runs not merged: validate() tells by the length alone whether a
            // character was dropped.
            kept += QLatin1Char(core::kDeputySeparator);
            break;
        case core::DeputyCharacter::Other:
            break;
        }
    }
    return kept;
}

QString CellTextValidator::WithoutFileBreaks(QString text) {
    for (QChar& c : text) {
        if (core::IsFileBreak(c.unicode())) {
            c = QChar(core::FileBreakStandIn(c.unicode()));
        }
    }
    return text;
}

}  // namespace employees
