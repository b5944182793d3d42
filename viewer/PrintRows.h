#pragma once
// The rows the print view shows, read from the print list or made from the whole schedule.
//
// The print list "temp.fl": one line per schedule row, "number;name;date;date;...;", the dates
// slashed. Empty date cells leave no item, so the dates are paired in the order they stand: a
// period that has only a start moves the later dates up by one place. An empty item stands for
// a date cell that held no proper date. Every text of a row is kept as shown: a text of more than
// kShownTextLimit characters is cut and ends with "…".
#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>

#include "viewer/VacationPeriod.h"

namespace viewer {

class PrintRows {
public:
    struct Row {
        int line = 0;  // 1-based line of the list, the schedule row
        QString number;
        QString name;
        QList<VacationPeriod> periods;
        // Known from the whole schedule only: the totals the main window and the counting
        // give, and the deputies whose periods share a day with this employee's.
        std::optional<int> shownTotal;
        std::optional<int> countedTotal;
        QString conflicts;

        // The number as written, or the line when the list left it empty.
        QString shownNumber() const;
        // The main window's total when the schedule gave it, else the sum of the periods that
        // have a day count.
        int totalDays() const;
    };

    // Rows that have neither a name nor any date are left out; lines past the 21st are ignored.
    static PrintRows parse(const QByteArray& bytes);
    // Reads `name` in `folder`; throws ViewerError naming the file when it cannot.
    static PrintRows readFrom(const QString& folder, const QString& name);
    // Rows made from the whole schedule, each period paired as the table holds it.
    static PrintRows fromSchedule(QList<Row> rows);

    // True when the rows came from the whole schedule and carry its counts and conflicts.
    bool wholeSchedule() const { return wholeSchedule_; }

    const QList<Row>& rows() const { return rows_; }
    int totalDays() const;
    // The year most periods start in (the earliest of equals); nullopt without any real date.
    std::optional<int> planYear() const;

private:
    QList<Row> rows_;
    bool wholeSchedule_ = false;
};

}  // namespace viewer
