#include "report/T7Form.h"

#include <map>
#include <utility>

#include <QStringList>

namespace report {

namespace {

constexpr char kBlankDate[] = "«___» ____________ 20___ г.";
constexpr char kBlankNumber[] = "______";

// What a conflict note says about the other row, by the ways the two rows are linked.
QString ConflictNote(const ScheduleReport& report, int row, int otherRow, int otherPeriod, bool deputy, bool namedBy) {
    if (otherRow == row) return QStringLiteral("сотрудник назван своим заместителем");
    QString who;
    if (deputy && namedBy) {
        who = QStringLiteral("заместитель и замещаемый");
    } else if (deputy) {
        who = QStringLiteral("заместитель");
    } else {
        who = QStringLiteral("замещаемый");
    }
    return QStringLiteral("пересечение: %1 %2, %3").arg(who, report.RowName(otherRow), report.PeriodDates(otherRow, otherPeriod));
}

QString PeriodNote(const ScheduleReport& report, int row, int period) {
    // Both ways of one other period make one note.
    std::map<std::pair<int, int>, std::pair<bool, bool>> others;
    for (const core::OverlapPair& pair : report.PairsOf(row, period)) {
        auto& ways = others[{pair.otherRow, pair.otherPeriod}];
        (pair.way == core::OverlapWay::OtherIsDeputy ? ways.first : ways.second) = true;
    }
    QStringList notes;
    bool self = false;
    for (const auto& [other, ways] : others) {
        if (other.first == row) {
            if (self) continue;
            self = true;
        }
        notes << ConflictNote(report, row, other.first, other.second, ways.first, ways.second);
    }
    return notes.join(QStringLiteral("; "));
}

void AddNote(QString& cell, const QString& note) {
    if (note.isEmpty()) return;
    if (!cell.isEmpty()) cell += QStringLiteral("; ");
    cell += note;
}

}  // namespace

T7Form::T7Form(const ScheduleReport& report, const T7Header& header, int currentYear) : header_(header) {
    year_ = header.year > 0 ? header.year : report.MostCommonYear();
    if (year_ <= 0) year_ = currentYear;
    for (const ReportEmployee& employee : report.Employees()) {
        const std::size_t first = lines_.size();
        auto newLine = [&] {
            T7Line line;
            line.row = employee.row;
            line.cells[kUnitColumn] = header.department;
            line.cells[kNameColumn] = employee.name;
            lines_.push_back(std::move(line));
            return &lines_.back();
        };
        for (const ReportPeriod& period : employee.periods) {
            T7Line* line = newLine();
            if (!period.start.empty() && !period.end.empty()) {
                line->days = period.days.counted;
                line->cells[kDaysColumn] = QString::number(period.days.counted);
            }
            line->cells[kPlannedColumn] = DisplayDate(period.start);
            AddNote(line->cells[kNoteColumn], PeriodNote(report, employee.row, period.period));
        }
        if (lines_.size() == first) AddNote(newLine()->cells[kNoteColumn], QStringLiteral("отпуск не запланирован"));
        if (employee.differsFromNorm) {
            AddNote(lines_.back().cells[kNoteColumn],
                    QStringLiteral("всего %1 дн. при норме %2").arg(employee.countedTotal).arg(report.NormDays()));
        }
    }
}

QString T7Form::DateOrBlank(const QString& date) {
    return date.trimmed().isEmpty() ? QString::fromUtf8(kBlankDate) : date.trimmed();
}

QString T7Form::UnionOpinionTail() const {
    const QString number = header_.unionOpinionNumber.trimmed().isEmpty() ? QString::fromUtf8(kBlankNumber)
                                                                           : header_.unionOpinionNumber.trimmed();
    return QStringLiteral("от %1 № %2 учтено").arg(DateOrBlank(header_.unionOpinionDate), number);
}

}  // namespace report
