#include "report/T7Form.h"

#include <map>
#include <utility>

#include <QRegularExpression>
#include <QStringList>

namespace report {

namespace {

constexpr char kBlankDate[] = "«___» ____________ 20___ г.";
constexpr char kBlankNumber[] = "______";

// "10.05–23.05.2027" when both dates are compact dates of one year, else both dates in full.
QString ShortRange(const ScheduleReport& report, int row, int period) {
    const QString dates = report.PeriodDates(row, period);
    static const QRegularExpression sameYear(QStringLiteral("^(\\d\\d\\.\\d\\d)\\.(\\d{4})–(\\d\\d\\.\\d\\d\\.)(\\d{4})$"));
    const QRegularExpressionMatch match = sameYear.match(dates);
    if (match.hasMatch() && match.captured(2) == match.captured(4)) {
        return match.captured(1) + QStringLiteral("–") + match.captured(3) + match.captured(4);
    }
    return dates;
}

// The note of one period: the overlapping periods of other rows, grouped by how the rows are linked.
QString PeriodNote(const ScheduleReport& report, int row, int period) {
    // Both ways of one other period make one entry.
    std::map<std::pair<int, int>, std::pair<bool, bool>> others;
    for (const core::OverlapPair& pair : report.PairsOf(row, period)) {
        auto& ways = others[{pair.otherRow, pair.otherPeriod}];
        (pair.way == core::OverlapWay::OtherIsDeputy ? ways.first : ways.second) = true;
    }
    bool self = false;
    QStringList deputies;
    QStringList named;
    QStringList mutual;
    for (const auto& [other, ways] : others) {
        if (other.first == row) {
            self = true;
            continue;
        }
        const QString entry = report.RowName(other.first) + QStringLiteral(" (") + ShortRange(report, other.first, other.second) +
                              QStringLiteral(")");
        (ways.first && ways.second ? mutual : ways.first ? deputies : named) << entry;
    }
    QStringList notes;
    if (self) notes << QStringLiteral("сотрудник назван своим заместителем");
    auto group = [&](const QStringList& entries, const QString& one, const QString& many) {
        if (!entries.isEmpty()) notes << (entries.size() == 1 ? one : many) + QStringLiteral(": ") + entries.join(QStringLiteral(", "));
    };
    group(deputies, QStringLiteral("пересечение с заместителем"), QStringLiteral("пересечения с заместителями"));
    group(named, QStringLiteral("пересечение с замещаемым"), QStringLiteral("пересечения с замещаемыми"));
    group(mutual, QStringLiteral("пересечение со взаимным заместителем"), QStringLiteral("пересечения со взаимными заместителями"));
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
