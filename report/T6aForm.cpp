/*
 * Builds the content of the order from a year's plan: NoticeList selects the vacations, each
 * becomes a T6aLine, and the lines are then sorted for printing. A line holds its dates and day
 * counts twice, as typed values for the spreadsheet and as text in cells for the PDF, so both have
 * to be set together. Whatever is left out or incomplete is collected in problems_ along the way.
 */
#include "report/T6aForm.h"

#include <algorithm>

#include <QCollator>
#include <QLocale>

#include "report/NoticeList.h"
#include "report/ShownString.h"
#include "report/YearPlan.h"

namespace report {

namespace {

// Works on its own copy, trimming each field before ShownString so that outer spaces do not count
// towards the cut.
DocumentHeader ShownHeader(DocumentHeader header) {
    for (QString* field : {&header.organization, &header.okpo, &header.documentNumber, &header.documentDate,
                           &header.headPosition, &header.headName}) {
        *field = ShownString(field->trimmed());
    }
    return header;
}

QString Days(int days) { return days > 0 ? QString::number(days) : QString(); }

}  // namespace

T6aForm::T6aForm(const YearPlan& plan, const DateRange& range, const DocumentHeader& header)
    : header_(ShownHeader(header)), range_(range) {
    const NoticeList found(plan, range, range.from, VacationDocument::Order);
    // Refused vacations come first, then the notes, then whatever the loop below adds about
    // working years.
    problems_ = found.Refused();
    problems_.insert(problems_.end(), found.Notes().begin(), found.Notes().end());
    lines_.reserve(found.Notices().size());
    for (const VacationNotice& vacation : found.Notices()) {
        T6aLine line;
        line.cells[kT6aNameColumn] = ShownString(vacation.name);
        line.cells[kT6aNumberColumn] = vacation.number;
        line.cells[kT6aUnitColumn] = vacation.unit;
        line.cells[kT6aPositionColumn] = vacation.position;
        line.start = vacation.start;
        line.end = vacation.end;
        line.basic = vacation.basicDays;
        line.additional = vacation.additionalDays;
        line.total = vacation.days;
        if (vacation.hired) {
            // Without a hire date the work period stays empty silently. With a hire date but no
            // working year it also stays empty, and a problem is recorded; the vacation keeps its
            // line in both cases.
            if (const std::optional<WorkingYear> year = WorkingYearOf(*vacation.hired, vacation.start)) {
                line.workFrom = year->from;
                line.workTo = year->to;
                line.cells[kT6aWorkFromColumn] = FormDate(year->from);
                line.cells[kT6aWorkToColumn] = FormDate(year->to);
            } else {
                const QString file = plan.Sources()[static_cast<std::size_t>(vacation.source)].path;
                problems_.push_back({file, vacation.row, vacation.name,
                                     QStringLiteral("отпуск №%1 с %2 начинается раньше даты приёма %3: период работы "
                                                    "в приказе не заполнен")
                                         .arg(vacation.period)
                                         .arg(FormDate(vacation.start), FormDate(*vacation.hired))});
            }
        }
        line.cells[kT6aBasicColumn] = Days(line.basic);
        // The kind of leave is named only when there are additional days, so it never stands
        // beside an empty count.
        if (line.additional > 0) {
            line.cells[kT6aKindColumn] = QString::fromUtf8(t6atext::kAdditionalKind);
        }
        line.cells[kT6aAdditionalColumn] = Days(line.additional);
        line.cells[kT6aTotalColumn] = Days(line.total);
        line.cells[kT6aStartColumn] = FormDate(line.start);
        line.cells[kT6aEndColumn] = FormDate(line.end);
        lines_.push_back(std::move(line));
    }

    // By unit, then name, as Russian sorts them; then by start.
    QCollator collator{QLocale(QLocale::Russian, QLocale::Russia)};
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Numeric mode compares digits as numbers, putting unit 2 before unit 10.
    collator.setNumericMode(true);
    struct Keys {
        QCollatorSortKey unit;
        QCollatorSortKey name;
    };
    // Indexes are sorted instead of lines, so keys[i] keeps belonging to lines_[i]. The keys are
    // computed once per line, not at each comparison.
    std::vector<std::size_t> order(lines_.size());
    std::vector<Keys> keys;
    keys.reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        order[i] = i;
        keys.push_back(
            {collator.sortKey(lines_[i].cells[kT6aUnitColumn]), collator.sortKey(lines_[i].cells[kT6aNameColumn])});
    }
    // Being stable, the sort leaves lines with equal unit, name and start in the order NoticeList
    // gave them.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        if (const int unit = keys[a].unit.compare(keys[b].unit); unit != 0) {
            return unit < 0;
        }
        if (const int name = keys[a].name.compare(keys[b].name); name != 0) {
            return name < 0;
        }
        return std::chrono::sys_days(lines_[a].start) < std::chrono::sys_days(lines_[b].start);
    });
    std::vector<T6aLine> sorted;
    sorted.reserve(lines_.size());
    // Each index occurs exactly once in order, so no line is moved from twice.
    for (const std::size_t i : order) {
        sorted.push_back(std::move(lines_[i]));
    }
    lines_ = std::move(sorted);
}

}  // namespace report
