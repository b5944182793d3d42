/*
 * Collects everything worth telling the user about a year's vacation plan into one list of
 * problems, in Russian, without changing the plan. The list starts with what reading the staff
 * list found, then takes the header's too long fields and its dates, then the planned employees in
 * the plan's order, and last those with nothing planned. One checker object goes through all
 * employees, because finding a person planned twice depends on what it remembers of the earlier
 * ones. Periods that cannot be used are reported on their own and then left out of the overlap
 * checks, which read both dates without testing them.
 */
#include "report/PlanChecks.h"

#include <algorithm>
#include <array>
#include <map>

#include <QHash>
#include <QStringList>

#include "core/DeputyList.h"
#include "report/ShownString.h"

namespace report {

namespace {

constexpr qsizetype kNameInTextLimit = 100;  // another employee's name inside a problem's text
constexpr qsizetype kListTextLimit = 60;     // a deputy list quoted in a problem
// The 18th to the 31st of December are 14 days, so the 17th is the last day that leaves two full
// weeks.
constexpr unsigned kLastApprovalDay = 17;    // of December: two weeks before the year

// A pointer to member lets one loop read any field of the header; the title is UTF-8 and is
// decoded where it is put into a text.
struct HeaderFieldName {
    QString DocumentHeader::*field;
    const char* title;
};
// The size must equal the number of entries: a larger one would leave entries with a null member
// pointer, which CheckPlan would then read through.
constexpr std::array<HeaderFieldName, 11> kHeaderFields = {{
    {&DocumentHeader::organization, "Организация"},
    {&DocumentHeader::okpo, "Код по ОКПО"},
    {&DocumentHeader::documentNumber, "Номер документа"},
    {&DocumentHeader::documentDate, "Дата составления"},
    {&DocumentHeader::approvalDate, "Дата утверждения"},
    {&DocumentHeader::unionOpinionDate, "Дата мнения профсоюзного органа"},
    {&DocumentHeader::unionOpinionNumber, "Номер мнения профсоюзного органа"},
    {&DocumentHeader::headPosition, "Должность руководителя"},
    {&DocumentHeader::headName, "Руководитель"},
    {&DocumentHeader::hrPosition, "Должность руководителя кадровой службы"},
    {&DocumentHeader::hrName, "Руководитель кадровой службы"},
}};

// Ends the text of each period that is left out for its own faults, so the reader knows that the
// printed form lacks it.
QString NotOnForm() { return QStringLiteral(" — в форму не включён"); }

QString PeriodLabel(const PlanPeriod& period) { return QStringLiteral("отпуск №%1").arg(period.period); }

// The flag of StoredDateText chooses the date: false for the start, true for the end.
QString Dates(const PlanPeriod& period) {
    return StoredDateText(period, false) + QStringLiteral("–") + StoredDateText(period, true);
}

// Both ends count as vacation days: 1–14 March and 14–20 March overlap (1 <= 20 and 14 <= 14),
// 1–14 and 15–20 do not (15 > 14). Both dates of both periods must be set, so callers test for
// PeriodState::Valid first.
bool Overlap(const PlanPeriod& a, const PlanPeriod& b) {
    return std::chrono::sys_days(*a.startDate) <= std::chrono::sys_days(*b.endDate) &&
           std::chrono::sys_days(*b.startDate) <= std::chrono::sys_days(*a.endDate);
}

// Keeps references to the plan and the list, and pointers to the plan's employees in its hashes,
// so the plan must outlive it and stay unchanged meanwhile. Use one object for the whole plan: a
// new one would forget whom it has seen.
class Checker {
public:
    Checker(const YearPlan& plan, Problems& problems) : plan_(plan), problems_(problems) {}

    // What the file as a whole lacks, before its rows.
    void Source(int source) {
        for (const PlanEmployee& e : plan_.Employees()) {
            if (e.source == source && e.unitFromFileName) {
                const PlanSource& file = plan_.Sources()[static_cast<std::size_t>(source)];
                problems_.push_back(
                    {file.path,
                     0,
                     {},
                     QStringLiteral("подразделение графика не указано: у сотрудников, которым список сотрудников его "
                                    "не даёт, стоит имя файла «%1» (укажите подразделение: --unit ФАЙЛ=ПОДРАЗДЕЛЕНИЕ "
                                    "или в окне документа)")
                         .arg(ShownString(file.unit, kNameInTextLimit))});
                return;
            }
        }
    }

    void Employee(const PlanEmployee& e) {
        // The checks below look up the schedule's table by e.source; a negative one turned into an
        // unsigned index would read outside the sources.
        if (e.source < 0) {  // of the staff list only: nothing planned
            Totals(e);
            return;
        }
        Name(e);
        StaffMatch(e);
        Twice(e);
        Deputies(e);
        for (const PlanPeriod& period : e.periods) {
            Period(e, period);
        }
        Parts(e);
        Conflicts(e);
        Totals(e);
    }

private:
    void Add(const PlanEmployee& e, const QString& text) {
        problems_.push_back({plan_.FileOf(e), Line(e), e.name, text});
    }

    // The schedule's row for a planned employee, the staff list's line for one known only from
    // there, 0 when there is neither.
    static int Line(const PlanEmployee& e) { return e.source >= 0 ? e.row : (e.staff != nullptr ? e.staff->line : 0); }

    void Name(const PlanEmployee& e) {
        if (e.name.isEmpty()) {
            Add(e, QStringLiteral("нет ФИО"));
        }
        if (e.nameCut) {
            Add(e, QStringLiteral("ФИО длиннее %1 знаков: в документе сокращено").arg(kShownLimit));
        }
    }

    void StaffMatch(const PlanEmployee& e) {
        // Without a staff list nobody could match, and an empty name has already been reported by
        // Name.
        if (!plan_.HasStaffList() || e.name.isEmpty()) {
            return;
        }
        if (e.match.kind == StaffMatchKind::Missing) {
            Add(e, QStringLiteral("нет в списке сотрудников: должность и табельный номер в форме пусты"));
        } else if (e.match.kind == StaffMatchKind::Ambiguous) {
            QStringList lines;
            // All the candidate lines are named, as "3, 8", so that the user can find the rows to
            // tell apart.
            for (const int line : e.match.candidates) {
                lines << QString::number(line);
            }
            Add(e, QStringLiteral("подходит к нескольким строкам списка сотрудников (строки %1): должность и табельный "
                                  "номер в форме пусты")
                       .arg(lines.join(QStringLiteral(", "))));
        }
    }

    // One person planned twice: the same staff line or personnel number in two places, or the
    // same name twice in one file.
    void Twice(const PlanEmployee& e) {
        // Filled with a file and a row in it, since the earlier entry may be in another file than
        // this one.
        const QString here = QStringLiteral("«%1», строка %2");
        // Employees matched to the staff list are compared over all files by staff line and
        // number; the rest have only a name to go by, and are compared within one file.
        if (e.staff != nullptr) {
            const QString number = e.staff->Number();
            const auto same = byLine_.constFind(e.match.index);
            if (same != byLine_.cend()) {
                // The same staff line is tested before the number: one line has one number, so
                // both would otherwise be reported for the same cause. The number alone catches
                // two different lines that share it.
                const PlanEmployee& first = *same.value();
                Add(e, QStringLiteral("тот же сотрудник списка (строка %1) уже в графике: %2")
                           .arg(e.staff->line)
                           .arg(here.arg(ShownString(plan_.FileOf(first), kNameInTextLimit)).arg(first.row)));
            } else if (const auto other = byNumber_.constFind(number); !number.isEmpty() && other != byNumber_.cend()) {
                const PlanEmployee& first = *other.value();
                Add(e, QStringLiteral("табельный номер %1 уже у сотрудника %2 (%3)")
                           .arg(ShownString(number, kNameInTextLimit), ShownString(first.name, kNameInTextLimit))
                           .arg(here.arg(ShownString(plan_.FileOf(first), kNameInTextLimit)).arg(first.row)));
            }
            byLine_.insert(e.match.index, &e);
            // QHash::insert replaces the value of a key already there; the test keeps the first
            // holder of the number for later messages.
            if (!number.isEmpty() && !byNumber_.contains(number)) {
                byNumber_.insert(number, &e);
            }
            return;
        }
        // Nameless rows would all get the same key within a file and be taken for one person.
        if (e.name.isEmpty()) {
            return;
        }
        // The source in the key keeps namesakes of different files apart. The line break separates
        // the two parts, so source 1 with a name starting with 2 cannot look like source 12.
        const QString key = QString::number(e.source) + QLatin1Char('\n') + NameKey(e.name);
        if (const auto first = byName_.constFind(key); first != byName_.cend()) {
            Add(e, QStringLiteral("то же ФИО, что в строке %1 этого графика: один сотрудник дважды?")
                       .arg(first.value()->row));
            return;
        }
        // Reached only for a new key, so a third row with the same name still refers to the first
        // one.
        byName_.insert(key, &e);
    }

    void Deputies(const PlanEmployee& e) {
        const std::string& text = Table(e).Cell(core::kDeputiesColumn, e.row);
        const core::DeputyList list = core::ReadDeputyList(text);
        // With an unreadable list the single numbers are not judged; one problem quotes the cell,
        // shortened.
        if (!list.readable) {
            Add(e,
                QStringLiteral(
                    "список замов «%1» — не список номеров сотрудников: пересечения с его заместителями не проверены")
                    .arg(ShownString(ShownCell(text), kListTextLimit)));
            return;
        }
        const core::EmployeeRows employees = core::RowsWithEmployees(Table(e));
        for (int i = 0; i < list.count; ++i) {
            const int number = list.numbers[static_cast<std::size_t>(i)];
            // A number that fails here is either the employee's own row or outside the rows of the
            // table; comparing it with e.row picks the text. This test must also come before the
            // lookup in `employees`, which is indexed by the number itself.
            if (!core::NamesOtherEmployee(number, e.row)) {
                Add(e, number == e.row
                           ? QStringLiteral("в списке замов номер %1 — сам сотрудник").arg(number)
                           : QStringLiteral("в списке замов номер %1 — такого сотрудника нет (номера от 1 до %2)")
                                 .arg(number)
                                 .arg(core::kEmployeeRows));
            } else if (!employees[static_cast<std::size_t>(number)]) {
                // A row with no name and no period: its vacations can never be checked against.
                Add(e, QStringLiteral("в списке замов номер %1 — такого сотрудника нет (строка %1 пуста)").arg(number));
            }
        }
    }

    void Period(const PlanEmployee& e, const PlanPeriod& p) {
        const QString label = PeriodLabel(p);
        // Each broken state adds one problem and returns; only a valid period goes on to the
        // questions of holidays and of the year.
        switch (p.state) {
        case PeriodState::NoStart:
            Add(e, label + QStringLiteral(": есть конец %1, нет начала").arg(StoredDateText(p, true)) + NotOnForm());
            return;
        case PeriodState::NoEnd:
            Add(e, label + QStringLiteral(": есть начало %1, нет конца").arg(StoredDateText(p, false)) + NotOnForm());
            return;
        case PeriodState::NoSuchStart:
        // The two states share a branch because both dates may be wrong at once: the dates
        // themselves are tested, not the state, and the text turns plural when two are listed.
        case PeriodState::NoSuchEnd: {
            QStringList missing;
            if (!p.startDate) {
                missing << StoredDateText(p, false);
            }
            if (!p.endDate) {
                missing << StoredDateText(p, true);
            }
            Add(e, label +
                       (missing.size() == 1 ? QStringLiteral(": даты %1 нет в календаре")
                                            : QStringLiteral(": дат %1 нет в календаре"))
                           .arg(missing.join(QStringLiteral(" и "))) +
                       NotOnForm());
            return;
        }
        case PeriodState::EndBeforeStart:
            Add(e, label +
                       QStringLiteral(": конец %1 раньше начала %2")
                           .arg(StoredDateText(p, true), StoredDateText(p, false)) +
                       NotOnForm());
            return;
        case PeriodState::TooLong:
            Add(e, label + QStringLiteral(": %1 — дольше %2 дней").arg(Dates(p)).arg(kMaxPeriodDays) + NotOnForm());
            return;
        case PeriodState::Valid:
            // Holidays are asked about first, so a period that is both all holidays and outside
            // the year gets one problem, not two.
            if (p.holidaysOnly) {
                Add(e, label + QStringLiteral(": %1 — одни нерабочие праздничные дни, дней отпуска нет").arg(Dates(p)) +
                           NotOnForm());
            } else if (!p.inYear) {
                Add(e, label + QStringLiteral(": %1 начинается не в %2 году — в форму на %2 год не включён")
                                   .arg(Dates(p))
                                   .arg(plan_.Year()));
            }
            return;
        }
    }

    // Two parts of one employee that share a day.
    void Parts(const PlanEmployee& e) {
        for (std::size_t i = 0; i < e.periods.size(); ++i) {
            // Starting after i takes each pair once and never a period with itself: three periods
            // give 0–1, 0–2 and 1–2.
            for (std::size_t j = i + 1; j < e.periods.size(); ++j) {
                const PlanPeriod& a = e.periods[i];
                const PlanPeriod& b = e.periods[j];
                // The states come before Overlap, which needs all four dates. One period in the
                // year is enough, so a period outside it is still compared with one inside.
                if (a.state != PeriodState::Valid || b.state != PeriodState::Valid || !(a.inYear || b.inYear) ||
                    !Overlap(a, b)) {
                    continue;
                }
                Add(e, QStringLiteral("%1 (%2) и %3 (%4) пересекаются")
                           .arg(PeriodLabel(a), Dates(a), PeriodLabel(b), Dates(b)));
            }
        }
    }

    // Each pair of overlapping periods of this employee and a deputy (either naming the other)
    // once, under the lower row of the two.
    void Conflicts(const PlanEmployee& e) {
        // A sorted map, so the problems follow the order of the other rows; a new entry starts
        // with both flags false, and a pair naming each other ends up as one entry with both true.
        std::map<int, std::pair<bool, bool>> links;  // other row -> (this names it, it names this)
        const core::DeputyList mine = core::ReadDeputyList(Table(e).Cell(core::kDeputiesColumn, e.row));
        for (int i = 0; i < mine.count; ++i) {
            const int other = mine.numbers[static_cast<std::size_t>(i)];
            // Only rows further down are taken here. If row 5 names row 3, nothing is noted while
            // row 5 is checked: row 3 has already found it in the loop below, as someone who names
            // it.
            if (core::NamesOtherEmployee(other, e.row) && other > e.row) {
                links[other].first = true;
            }
        }
        // The lists of all lower rows of the same file are read anew for each employee, to find
        // those who name this one. Rows are numbered from 1, so the last one is included.
        for (int other = e.row + 1; other <= core::kEmployeeRows; ++other) {
            const core::DeputyList theirs = core::ReadDeputyList(Table(e).Cell(core::kDeputiesColumn, other));
            for (int i = 0; i < theirs.count; ++i) {
                if (theirs.numbers[static_cast<std::size_t>(i)] == e.row) {
                    links[other].second = true;
                }
            }
        }
        for (const auto& [other, link] : links) {
            const PlanEmployee* deputy = plan_.EmployeeAt(e.source, other);
            // A row named in a list may have no employee in the plan, and then there are no
            // periods to compare.
            if (deputy == nullptr) {
                continue;
            }
            // Told from this employee's side: the other is the deputy when named here, and the one
            // being replaced when the other row names this one.
            const QString relation = link.first && link.second ? QStringLiteral("со взаимным заместителем")
                                     : link.first              ? QStringLiteral("с заместителем")
                                                               : QStringLiteral("с замещаемым");
            const QString otherName =
                deputy->name.isEmpty() ? QStringLiteral("без ФИО") : ShownString(deputy->name, kNameInTextLimit);
            // Every period of one against every period of the other, so two people may get several
            // problems, one for each overlapping pair.
            for (const PlanPeriod& a : e.periods) {
                for (const PlanPeriod& b : deputy->periods) {
                    if (a.state != PeriodState::Valid || b.state != PeriodState::Valid || !(a.inYear || b.inYear) ||
                        !Overlap(a, b)) {
                        continue;
                    }
                    Add(e, QStringLiteral("пересечение %1 %2 (строка %3): %4 и %5")
                               .arg(relation, otherName)
                               .arg(other)
                               .arg(Dates(a), Dates(b)));
                }
            }
        }
    }

    void Totals(const PlanEmployee& e) {
        // Also true for an employee without any periods, as any_of is false for an empty list;
        // this is what reports people known only from the staff list. The sums below would only
        // repeat the same thing.
        if (!std::any_of(e.periods.begin(), e.periods.end(), [](const PlanPeriod& p) { return p.inYear; })) {
            Add(e, QStringLiteral("нет отпуска в графике на %1 год").arg(plan_.Year()));
            return;
        }
        // Any difference is reported, too many days as well as too few.
        if (e.countedTotal != e.entitlement) {
            Add(e, QStringLiteral("за %1 год %2 дн. отпуска, а положено %3")
                       .arg(plan_.Year())
                       .arg(e.countedTotal)
                       .arg(e.entitlement));
        }
        // With fewer days than the minimum in all, no division into parts could contain one long
        // enough.
        if (e.countedTotal < kLongestPartMinimum) {
            return;
        }
        // Measured in counted days, not from the first date to the last, and only over parts in
        // the year.
        int longest = 0;
        for (const PlanPeriod& p : e.periods) {
            if (p.inYear) {
                longest = std::max(longest, p.days.counted);
            }
        }
        if (longest < kLongestPartMinimum) {
            Add(e, QStringLiteral(
                       "ни одна часть отпуска за %1 год не менее %2 дней (самая длинная — %3 дн.; ст. 125 ТК РФ)")
                       .arg(plan_.Year())
                       .arg(kLongestPartMinimum)
                       .arg(longest));
        }
    }

    // Only for employees of a schedule file: e.source must not be negative, which Employee makes
    // sure of before calling anything that comes here.
    const core::ScheduleTable& Table(const PlanEmployee& e) const {
        return plan_.Sources()[static_cast<std::size_t>(e.source)].table;
    }

    const YearPlan& plan_;
    Problems& problems_;
    QHash<int, const PlanEmployee*> byLine_;        // the first employee matched to each staff line
    QHash<QString, const PlanEmployee*> byNumber_;  // the first employee with each personnel number
    QHash<QString, const PlanEmployee*> byName_;    // unmatched, by file and name
};

// «15.03.2027»
QString DayText(const std::chrono::year_month_day& day) { return FormDate(day); }

// The header's dates against each other and against the year: the schedule is approved no later
// than two weeks before the year begins (Labour Code art. 123), after the union's opinion.
void CheckHeaderDates(const DocumentHeader& header, int year, Problems& problems) {
    // The header belongs to no file and no employee, so path, line and name stay empty.
    const auto add = [&](const QString& text) { problems.push_back({{}, 0, {}, text}); };
    struct Field {
        const QString* text;
        const char* title;
        std::optional<std::chrono::year_month_day> day;
    };
    // The order matters: the dates are taken out by index 0, 1 and 2 below.
    std::array<Field, 3> fields = {{{&header.documentDate, "Дата составления", {}},
                                    {&header.approvalDate, "Дата утверждения", {}},
                                    {&header.unionOpinionDate, "Дата мнения профсоюзного органа", {}}}};
    for (Field& field : fields) {
        // An empty field is no problem here; its day stays unset, and each comparison that needs
        // it is skipped. The same goes for a text that is not a date, after it is reported once.
        if (field.text->trimmed().isEmpty()) {
            continue;
        }
        field.day = DayOfField(*field.text);
        if (!field.day) {
            add(QStringLiteral("поле «%1»: «%2» — не дата (нужна дата в виде 01.12.2026)")
                    .arg(QString::fromUtf8(field.title), ShownString(field.text->trimmed(), kNameInTextLimit)));
        }
    }
    const auto& document = fields[0].day;
    const auto& approval = fields[1].day;
    const auto& opinion = fields[2].day;
    // For the year 2027 this is 17.12.2026.
    const std::chrono::year_month_day lastDay{std::chrono::year(year - 1), std::chrono::December,
                                              std::chrono::day(kLastApprovalDay)};
    // Strictly later: a date of 17 December itself passes, and so do two equal dates in the
    // comparisons below.
    const auto after = [](const auto& a, const auto& b) { return std::chrono::sys_days(a) > std::chrono::sys_days(b); };
    if (document && after(*document, lastDay)) {
        add(QStringLiteral("дата составления %1 позже %2: график отпусков на %3 год утверждается не позднее чем за "
                           "две недели до начала года (ст. 123 ТК РФ)")
                .arg(DayText(*document), DayText(lastDay))
                .arg(year));
    }
    // Left out when the date of drawing up is already late, so one cause gives one problem: with
    // 18 and 20 December only the first is reported, with 10 and 20 December the approval is.
    if (approval && after(*approval, lastDay) && !(document && after(*document, lastDay))) {
        add(QStringLiteral("дата утверждения %1 позже %2: график отпусков на %3 год утверждается не позднее чем за "
                           "две недели до начала года (ст. 123 ТК РФ)")
                .arg(DayText(*approval), DayText(lastDay))
                .arg(year));
    }
    if (approval && document && after(*document, *approval)) {
        add(QStringLiteral("дата утверждения %1 раньше даты составления %2")
                .arg(DayText(*approval), DayText(*document)));
    }
    // The opinion is held against the date of drawing up, not against the approval.
    if (opinion && document && after(*opinion, *document)) {
        add(QStringLiteral("мнение профсоюзного органа от %1 дано позже даты составления %2: график утверждается с "
                           "учётом мнения, данного до него")
                .arg(DayText(*opinion), DayText(*document)));
    }
}

}  // namespace

Problems CheckPlan(const YearPlan& plan, const DocumentHeader& header) {
    Problems problems = plan.Staff().ReadProblems();
    for (const HeaderFieldName& field : kHeaderFields) {
        // A field of exactly kShownLimit characters still fits; size() counts UTF-16 units, so a
        // character outside the basic plane counts as two.
        if ((header.*field.field).size() > kShownLimit) {
            problems.push_back({{},
                                0,
                                {},
                                QStringLiteral("поле «%1» длиннее %2 знаков: в документе сокращено")
                                    .arg(QString::fromUtf8(field.title))
                                    .arg(kShownLimit)});
        }
    }
    CheckHeaderDates(header, plan.Year(), problems);
    // Appends to the same list by reference, so what it finds comes after the header's problems.
    Checker checker(plan, problems);
    // No file has the number -1, so the first employee of file 0 already counts as a change of
    // file.
    int source = -1;
    for (const PlanEmployee& employee : plan.Employees()) {
        // Source speaks for a whole file and is called whenever the file changes, so employees of
        // one file must stand together in the plan, or its problem would be repeated.
        if (employee.source != source) {
            source = employee.source;
            checker.Source(source);
        }
        checker.Employee(employee);
    }
    // These come last and have no file; for them Employee goes straight to the totals.
    for (const PlanEmployee& employee : plan.Unplanned()) {
        checker.Employee(employee);
    }
    return problems;
}

}  // namespace report
