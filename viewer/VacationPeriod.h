#pragma once
// One vacation period as the print list gives it: a start and an end text, either of which may
// be empty or no real date.
#include <optional>

#include <QDate>
#include <QString>

namespace viewer {

class VacationPeriod {
public:
    VacationPeriod(QString start, QString end);

    const QString& startText() const { return startText_; }
    const QString& endText() const { return endText_; }
    // Invalid when the text is empty or no real dd/mm/yyyy date.
    QDate start() const { return start_; }
    QDate end() const { return end_; }
    // Calendar days, both ends included; nullopt unless both are real dates in order.
    std::optional<int> days() const;
    // "с 01/02/2008 по 14/02/2008", "с 01/02/2008" for a lone start, "по …" for a lone end.
    QString describe() const;

private:
    QString startText_;
    QString endText_;
    QDate start_;
    QDate end_;
};

}  // namespace viewer
