#pragma once
// What a grid cell may hold: nothing that would break a schedule file line (";", a line break,
// Ctrl+Z) and nothing Windows-1251 cannot hold. Such breaks typed or pasted are left out and the
// rest of the text kept; text with a character Windows-1251 cannot hold is refused whole.
#include <optional>

#include <QString>
#include <QValidator>

class CellTextValidator : public QValidator {
    Q_OBJECT

public:
    explicit CellTextValidator(QObject* parent = nullptr);

    State validate(QString& input, int& position) const override;

    // The character behind the last refusal when it was one Windows-1251 cannot hold (a surrogate
    // pair stays whole); empty when the last text was accepted.
    QString LastUnencodable() const { return lastUnencodable_; }

    static bool IsStorable(const QString& text);
    static bool HasFileBreak(const QString& text);
    // `text` with every file break replaced by the stand-in the schedule file writer uses.
    static QString WithoutFileBreaks(QString text);

private:
    mutable QString lastUnencodable_;
};
