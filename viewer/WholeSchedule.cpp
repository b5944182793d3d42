#include "viewer/WholeSchedule.h"

#include <algorithm>
#include <array>
#include <map>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "core/DateText.h"
#include "core/Errors.h"
#include "core/PrintList.h"
#include "core/ScheduleFile.h"
#include "core/ShortName.h"
#include "fileio/FileStore.h"
#include "fileio/TextCodec.h"
#include "report/ScheduleReport.h"
#include "viewer/ViewerConstants.h"

namespace viewer {

namespace {

QString slashed(const std::string& stored) { return fileio::FromCp1251(core::CompactToSlashed(stored)).trimmed(); }

// Each other employee once per way the two are linked, with the other's periods that clash.
struct Clash {
    bool deputy = false;    // the other is this employee's deputy
    bool deputyOf = false;  // this employee is the other's deputy
    std::vector<int> otherPeriods;
};

QString otherPeriodText(const PrintRows::Row* other, int period, int year) {
    if (other == nullptr) {
        return {};
    }
    for (const VacationPeriod& candidate : other->periods) {
        if (candidate.number() == period) {
            return candidate.shortText(year);
        }
    }
    return {};
}

// "Иванов Иван Иванович" as "Иванов И. И.": a list of many names stays short.
QString shortName(const QString& name) { return QString::fromStdU32String(core::ShortName(name.toStdU32String())); }

// "пересекается с: Петров П. П. 01.06–14.06 (заместитель); ×10: Козлов К. К., Орлов О. О.
// (взаимно)": one group per way the two are linked; a deputy with one clashing period is named
// with its dates, deputies with several are grouped by how many.
QString conflictText(const std::map<int, Clash>& clashes, const report::ScheduleReport& report,
                     const std::map<int, const PrintRows::Row*>& rows, int year) {
    const std::array<const char* const*, 3> ways{kWayDeputy, kWayDeputyOf, kWayMutual};
    // Per way: the names with dates, then the names by how many periods clash.
    std::array<QStringList, 3> single;
    std::array<std::map<std::size_t, QStringList>, 3> several;
    for (const auto& [otherRow, clash] : clashes) {
        const std::size_t way = clash.deputy && clash.deputyOf ? 2 : (clash.deputy ? 0 : 1);
        const QString name = shortName(report.RowName(otherRow));
        if (clash.otherPeriods.size() > 1) {
            several[way][clash.otherPeriods.size()] << name;
            continue;
        }
        const auto found = rows.find(otherRow);
        const QString dates =
            otherPeriodText(found == rows.end() ? nullptr : found->second, clash.otherPeriods.front(), year);
        single[way] << (dates.isEmpty() ? name : name + QLatin1Char(' ') + dates);
    }
    const QString separator = QString::fromUtf8(kConflictNameSeparator);
    QStringList parts;
    for (std::size_t way = 0; way < ways.size(); ++way) {
        QStringList items;
        qsizetype names = single[way].size();
        if (!single[way].isEmpty()) {
            items << single[way].join(separator);
        }
        for (const auto& [times, group] : several[way]) {
            items << QString::fromUtf8(kConflictTimes).arg(times) + group.join(separator);
            names += group.size();
        }
        if (items.isEmpty()) {
            continue;
        }
        const char* label = ways[way][names == 1 ? 0 : 1];
        parts << items.join(separator) + QStringLiteral(" (") + QString::fromUtf8(label) + QLatin1Char(')');
    }
    if (parts.isEmpty()) {
        return {};
    }
    return QString::fromUtf8(kConflictsPrefix) + parts.join(QString::fromUtf8(kConflictGroupSeparator));
}

}  // namespace

std::optional<PrintRows> WholeSchedule::readFrom(const QString& folder, const QString& listName) {
    const QString path = QDir(folder).filePath(QString::fromLatin1(core::kPrintScheduleName));
    // The program writes the list first and the schedule after it, so a schedule older than
    // the list belongs to another print.
    const QFileInfo list(QDir(folder).filePath(listName));
    const QFileInfo schedule(path);
    if (!list.exists() || !schedule.exists() || schedule.lastModified() < list.lastModified()) {
        return std::nullopt;
    }
    try {
        // Written by the main program as a work file: a link at its name is refused.
        return fromLines(fileio::ReadWorkScheduleFile(path));
    } catch (const core::Error&) {
        return std::nullopt;
    }
}

PrintRows WholeSchedule::fromTable(const core::ScheduleTable& table) {
    return fromLines(core::SplitScheduleLines(core::SaveSchedule(table)));
}

PrintRows WholeSchedule::fromLines(const core::ScheduleLines& lines) {
    core::ScheduleTable table;
    // Loaded as the main window loads it, so the counts are the ones it shows.
    const core::LoadedSchedule shown = core::LoadSchedule(table, lines);
    const report::ScheduleReport report(table);
    const int year = report.MostCommonYear();

    QList<PrintRows::Row> rows;
    for (const report::ReportEmployee& employee : report.Employees()) {
        PrintRows::Row row;
        row.line = employee.row;
        row.number = fileio::FromCp1251(table.Cell(core::kNumberColumn, employee.row)).trimmed();
        row.name = employee.name;
        const core::LoadedRow& shownRow = shown.at(static_cast<std::size_t>(employee.row - 1));
        for (const report::ReportPeriod& period : employee.periods) {
            VacationPeriod paired(slashed(period.start), slashed(period.end));
            paired.setNumber(period.period);
            paired.setCounts(shownRow.periods.at(static_cast<std::size_t>(period.period - 1)).days,
                             period.days.counted);
            paired.setConflict(!report.PairsOf(employee.row, period.period).empty());
            row.periods.append(paired);
        }
        row.shownTotal = shownRow.total;
        row.countedTotal = employee.countedTotal;
        rows.append(std::move(row));
    }

    std::map<int, const PrintRows::Row*> byRow;
    for (const PrintRows::Row& row : rows) {
        byRow[row.line] = &row;
    }
    QStringList conflicts;
    for (const PrintRows::Row& row : std::as_const(rows)) {
        std::map<int, Clash> clashes;
        for (const VacationPeriod& period : row.periods) {
            for (const core::OverlapPair& pair : report.PairsOf(row.line, period.number())) {
                Clash& clash = clashes[pair.otherRow];
                (pair.way == core::OverlapWay::OtherIsDeputy ? clash.deputy : clash.deputyOf) = true;
                clash.otherPeriods.push_back(pair.otherPeriod);
            }
        }
        for (auto& [otherRow, clash] : clashes) {
            std::sort(clash.otherPeriods.begin(), clash.otherPeriods.end());
            clash.otherPeriods.erase(std::unique(clash.otherPeriods.begin(), clash.otherPeriods.end()),
                                     clash.otherPeriods.end());
        }
        conflicts << conflictText(clashes, report, byRow, year);
    }
    for (qsizetype i = 0; i < rows.size(); ++i) {
        rows[i].conflicts = conflicts.at(i);
    }
    return PrintRows::fromSchedule(std::move(rows));
}

}  // namespace viewer
