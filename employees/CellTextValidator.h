#pragma once
// What a grid cell may hold: nothing that would break a schedule file line (";", a line break,
// Ctrl+Z) and nothing Windows-1251 cannot hold. Such breaks typed or pasted are left out and the
// rest of the text kept; text with a character Windows-1251 cannot hold is refused whole.
// A deputy list takes digits and spaces alone: a comma or another mark between numbers becomes
// a space, any other character is left out.
#include <optional>

#include <QString>
#include <QValidator>

namespace employees {

class CellTextValidator : public QValidator {
    Q_OBJECT

public:
    enum class Kind { Text, DeputyList };

    explicit CellTextValidator(QObject* parent = nullptr);
    CellTextValidator(Kind kind, QObject* parent);

    State validate(QString& input, int& position) const override;

    // The character behind the last refusal when it was one Windows-1251 cannot hold (a surrogate
    // pair stays whole); empty when the last text was accepted.
    QString LastUnencodable() const { return lastUnencodable_; }
    // Whether a text checked since the last call had characters a deputy list leaves out.
    bool TakeLeftOut() {
        const bool leftOut = leftOut_;
        leftOut_ = false;
        return leftOut;
    }

    static bool IsStorable(const QString& text);
    static bool HasFileBreak(const QString& text);
    // `text` with every file break left out, as typing leaves it out.
    static QString LeftOutFileBreaks(const QString& text);
    // `text` with every file break replaced by the stand-in the schedule file writer uses.
    static QString WithoutFileBreaks(QString text);
    // `text` as a deputy list takes it: digits, and a space for every mark between numbers.
    static QString AsDeputyList(const QString& text);

private:
    Kind kind_ = Kind::Text;
    mutable QString lastUnencodable_;
    mutable bool leftOut_ = false;
};

}  // namespace employees
