/*
 * Turns the bytes of a print list, or rows already made from the schedule, into the rows to show,
 * and derives their totals and year. readFrom() gets the bytes through LocalFile and passes them
 * to parse(), which gives each line to parseLine(). fromSchedule() skips the parsing and marks the
 * list as the whole schedule.
 */
#include "viewer/PrintRows.h"

#include <algorithm>
#include <vector>

#include <QDir>
#include <QStringList>

#include "core/YearOfMostStarts.h"
#include "report/ShownString.h"
#include "viewer/LocalFile.h"
#include "viewer/ViewerConstants.h"
#include "viewer/ViewerError.h"

namespace viewer {

namespace {

// A text as the list shows it: at most kShownTextLimit characters, then "…".
QString shown(const QString& text) { return report::ShownString(text, kShownTextLimit); }

// "7;Name;01/02/2008;14/02/2008;" splits into five items; the empty last one is dropped, and items
// 2 and 3 make one period.
PrintRows::Row parseLine(const QString& line, int lineNumber) {
    QStringList items = line.split(QLatin1Char(';'));
    // Every item is followed by ";", so the text after the last one is no item unless it is there.
    if (items.size() > 1 && items.last().isEmpty()) {
        items.removeLast();
    }
    PrintRows::Row row;
    row.line = lineNumber;
    row.number = shown(items.value(0).trimmed());
    row.name = shown(items.value(1).trimmed());
    // With an odd number of dates the last start has no partner, and value() supplies an empty
    // end.
    for (qsizetype i = 2; i < items.size(); i += 2) {
        const QString start = shown(items.at(i).trimmed());
        const QString end = shown(items.value(i + 1).trimmed());
        // The empty pair still uses up its two places, so the pairs after it stay aligned.
        if (start.isEmpty() && end.isEmpty()) {
            continue;
        }
        row.periods.append(VacationPeriod(start, end));
    }
    return row;
}

}  // namespace

QString PrintRows::Row::shownNumber() const { return number.isEmpty() ? QString::number(line) : number; }

int PrintRows::Row::totalDays() const {
    // A given total wins even when it is 0; the periods are summed only when there is none.
    if (shownTotal) {
        return *shownTotal;
    }
    int total = 0;
    for (const VacationPeriod& period : periods) {
        total += period.days().value_or(0);
    }
    return total;
}

PrintRows PrintRows::parse(const QByteArray& bytes) {
    PrintRows list;
    QStringList lines = LocalFile::decode(bytes).split(QLatin1Char('\n'));
    // The newline that ends the file leaves an empty piece behind, which is not a row; an empty
    // file gives no lines at all.
    if (!lines.isEmpty() && lines.last().isEmpty()) {
        lines.removeLast();
    }
    const qsizetype count = std::min<qsizetype>(lines.size(), kMaxPrintListLines);
    for (qsizetype i = 0; i < count; ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r'))) {
            line.chop(1);
        }
        Row row = parseLine(line, static_cast<int>(i) + 1);
        if (!row.name.isEmpty() || !row.periods.isEmpty()) {
            list.rows_.append(std::move(row));
        }
    }
    return list;
}

PrintRows PrintRows::readFrom(const QString& folder, const QString& name) {
    // Gives a missing list its own message; other failures are reported by read().
    if (!LocalFile::findIn(name, {folder})) {
        throw ViewerError(QStringLiteral("Не найден список для печати «%1».")
                              .arg(QDir::toNativeSeparators(QDir(folder).absoluteFilePath(name))));
    }
    return parse(LocalFile::read(folder, name, kMaxPrintListBytes));
}

PrintRows PrintRows::fromSchedule(QList<Row> rows) {
    // These rows have not passed through parseLine(), so their texts are shortened here.
    for (Row& row : rows) {
        row.number = shown(row.number);
        row.name = shown(row.name);
        row.conflicts = shown(row.conflicts);
    }
    PrintRows list;
    list.rows_ = std::move(rows);
    list.wholeSchedule_ = true;
    return list;
}

int PrintRows::totalDays() const {
    int total = 0;
    for (const Row& row : rows_) {
        total += row.totalDays();
    }
    return total;
}

std::optional<int> PrintRows::planYear() const {
    // A period whose start is no proper date counts by its end.
    std::vector<int> startYears;
    for (const Row& row : rows_) {
        for (const VacationPeriod& period : row.periods) {
            // A period with neither date readable has no say in the year.
            const auto first = period.start() ? period.start() : period.end();
            if (first) {
                startYears.push_back(static_cast<int>(first->year()));
            }
        }
    }
    return core::YearOfMostStarts(startYears);
}

}  // namespace viewer
