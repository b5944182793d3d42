/*
 * Sorts the plan's periods that start in a range into notices and refusals, with remarks on what
 * the notices lack or which come late. The constructor does all the work in one pass over
 * employees and their periods: a period outside the range is skipped, one that is no real vacation
 * is refused with a reason, and the rest become notices. Remarks about an employee follow once the
 * periods are done, and the notices are sorted at the very end. The wording parameter fits the
 * texts to notices or to an order.
 */
#include "report/NoticeList.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "core/DateText.h"
#include "report/ShownString.h"
#include "report/StaffList.h"
#include "report/YearPlan.h"

namespace report {

namespace {

// Two digits of the day, two of the month and four of the year, in that order.
constexpr std::size_t kCompactDigits = 8;

using DateNumbers = std::tuple<int, int, int>;  // year, month, day

// Tuples compare by year, then month, then day, so these numbers can be ordered against a day that
// does not exist.
DateNumbers NumbersOf(const std::chrono::year_month_day& day) {
    return {static_cast<int>(day.year()), static_cast<int>(static_cast<unsigned>(day.month())),
            static_cast<int>(static_cast<unsigned>(day.day()))};
}

// A start the calendar lacks (31.02.2027, 29.02.2027) still says where it was meant to be: its
// numbers place it among the real days, so that it is named with the range it falls in.
std::optional<DateNumbers> IntendedDay(const std::string& text) {
    // Example: 31.02.2027 becomes 31022027 and then {2027, 2, 31}, which lies between {2027, 2,
    // 15} and {2027, 3, 15}. Any other count of digits gives nullopt, and this also keeps substr
    // and stoi within the text.
    const std::string digits = core::DigitsOnly(text);
    if (digits.size() != kCompactDigits) {
        return std::nullopt;
    }
    const auto number = [&](std::size_t from, std::size_t count) { return std::stoi(digits.substr(from, count)); };
    return DateNumbers{number(4, 4), number(2, 2), number(0, 2)};
}

// A real start date is compared as a calendar day. Otherwise the stored text decides, so that a
// mistyped start can still be reported; a period with no start, or with text that gives no eight
// digits, belongs to no range.
bool StartsInRange(const PlanPeriod& period, const DateRange& range) {
    if (period.startDate) {
        return range.Contains(*period.startDate);
    }
    if (period.state == PeriodState::NoStart) {
        return false;
    }
    const std::optional<DateNumbers> intended = IntendedDay(period.start);
    return intended && NumbersOf(range.from) <= *intended && *intended <= NumbersOf(range.to);
}

QString NoNotice(VacationDocument document) {
    return document == VacationDocument::Notices ? QStringLiteral(" — уведомление не составлено")
                                                 : QStringLiteral(" — в приказ не включён");
}

// «в уведомлении» / «в приказе»
QString InDocument(VacationDocument document) {
    return document == VacationDocument::Notices ? QStringLiteral("в уведомлении") : QStringLiteral("в приказе");
}

// Builds the reason from the period's state and quotes the dates as they are stored, since some of
// them name no real day. The constructor sends no Valid period here.
QString RefusalText(const PlanPeriod& p, VacationDocument document) {
    const QString label = QStringLiteral("отпуск №%1").arg(p.period);
    switch (p.state) {
    case PeriodState::NoEnd:
        return label + QStringLiteral(": есть начало %1, нет конца").arg(StoredDateText(p, false)) + NoNotice(document);
    case PeriodState::NoSuchStart:
    // Both states share one branch because the missing dates are found from the optionals, not
    // from the state: a period can lack both. One missing date gives «даты … нет», two are joined
    // by «и» after «дат».
    case PeriodState::NoSuchEnd: {
        QStringList missing;
        if (!p.startDate) {
            missing << StoredDateText(p, false);
        }
        if (!p.endDate) {
            missing << StoredDateText(p, true);
        }
        return label +
               (missing.size() == 1 ? QStringLiteral(": даты %1 нет в календаре")
                                    : QStringLiteral(": дат %1 нет в календаре"))
                   .arg(missing.join(QStringLiteral(" и "))) +
               NoNotice(document);
    }
    case PeriodState::EndBeforeStart:
        return label +
               QStringLiteral(": конец %1 раньше начала %2").arg(StoredDateText(p, true), StoredDateText(p, false)) +
               NoNotice(document);
    case PeriodState::TooLong:
        return label +
               QStringLiteral(": %1–%2 — дольше %3 дней")
                   .arg(StoredDateText(p, false), StoredDateText(p, true))
                   .arg(kMaxPeriodDays) +
               NoNotice(document);
    case PeriodState::NoStart:
    case PeriodState::Valid:
        break;
    }
    return label + NoNotice(document);
}

QString HolidaysOnlyText(const PlanPeriod& p, VacationDocument document) {
    return QStringLiteral("отпуск №%1: %2–%3 — одни нерабочие праздничные дни, дней отпуска нет")
               .arg(p.period)
               .arg(StoredDateText(p, false), StoredDateText(p, true)) +
           NoNotice(document);
}

}  // namespace

// Does not test the two weeks itself: the caller decides that the notice is late. Given on
// 31.05.2027 for a start on 03.06.2027, the difference is 3 and the text says «за 3 дн.»; given on
// 05.06.2027 it is -2, which reads «после его начала».
QString LateText(const VacationNotice& notice, const std::chrono::year_month_day& given) {
    const auto days = (std::chrono::sys_days(notice.start) - std::chrono::sys_days(given)).count();
    return QStringLiteral(
               "уведомление об отпуске №%1 с %2 дано %3 — %4, меньше чем за две недели до начала "
               "(ст. 123 ТК РФ)")
        .arg(notice.period)
        .arg(FormDate(notice.start), FormDate(given),
             days < 0    ? QStringLiteral("после его начала")
             : days == 0 ? QStringLiteral("в день начала")
                         : QStringLiteral("за %1 дн.").arg(days));
}

NoticeList::NoticeList(const YearPlan& plan, const DateRange& range, const std::chrono::year_month_day& given,
                       VacationDocument wording)
    : range_(range) {
    for (const PlanEmployee& e : plan.Employees()) {
        const QString file = plan.Sources()[static_cast<std::size_t>(e.source)].path;
        // Remembered to see afterwards whether this employee got any notice.
        const std::size_t before = notices_.size();
        for (const PlanPeriod& p : e.periods) {
            if (!StartsInRange(p, range)) {
                continue;
            }
            if (p.state != PeriodState::Valid) {
                refused_.push_back({file, e.row, e.name, RefusalText(p, wording)});
                continue;
            }
            if (p.holidaysOnly) {  // 1 to 8 January: holidays, not one day of vacation
                refused_.push_back({file, e.row, e.name, HolidaysOnlyText(p, wording)});
                continue;
            }
            VacationNotice notice;
            notice.source = e.source;
            notice.row = e.row;
            notice.period = p.period;
            notice.name = e.name;
            // Without a staff line the position, the number and the hire date stay empty; the
            // notice is made all the same.
            if (e.staff != nullptr) {
                notice.position = e.staff->Position();
                notice.number = e.staff->Number();
            }
            notice.unit = e.unit;
            if (e.staff != nullptr) {
                notice.hired = e.staff->hired;
            }
            // Both dates are dereferenced without a test, relying on Valid to mean that they are
            // set. Keep the state check above ahead of this.
            notice.start = *p.startDate;
            notice.end = *p.endDate;
            notice.days = p.days.counted;
            notice.basicDays = p.basicDays;
            notice.additionalDays = p.additionalDays;
            // Exactly 14 days ahead is in time: for a start on 15.06.2027, a notice given on
            // 01.06.2027 is not late, one given on 02.06.2027 (13 days) is. A late notice is still
            // kept in the list.
            notice.late =
                (std::chrono::sys_days(notice.start) - std::chrono::sys_days(given)).count() < kNoticeDaysAhead;
            if (notice.late) {
                // LateText reads the period and the start from the notice, so it comes after they
                // are filled and before the notice is moved away.
                late_.push_back({file, e.row, e.name, LateText(notice, given)});
            }
            notices_.push_back(std::move(notice));
        }
        // An employee whose periods were all skipped or refused has no document that could lack
        // anything, so no remarks are made.
        if (notices_.size() == before) {
            continue;
        }
        // Said once for the employee, whatever the number of notices.
        const auto note = [&](const QString& text) { notes_.push_back({file, e.row, e.name, text}); };
        if (e.name.isEmpty()) {
            note(QStringLiteral("нет ФИО: %1 оно не заполнено").arg(InDocument(wording)));
        }
        if (e.nameCut) {
            note(QStringLiteral("ФИО длиннее %1 знаков: %2 сокращено").arg(kShownLimit).arg(InDocument(wording)));
        }
        // Without a staff list nobody could be matched, so nothing is said. A nameless employee is
        // left out because the missing name has been noted already.
        if (plan.HasStaffList() && e.match.kind == StaffMatchKind::Missing && !e.name.isEmpty()) {
            note(QStringLiteral("нет в списке сотрудников: должность и табельный номер %1 не заполнены")
                     .arg(InDocument(wording)));
        } else if (plan.HasStaffList() && e.match.kind == StaffMatchKind::Ambiguous) {
            QStringList lines;
            for (const int line : e.match.candidates) {
                lines << QString::number(line);
            }
            note(QStringLiteral("подходит к нескольким строкам списка сотрудников (строки %1): должность и табельный "
                                "номер %2 не заполнены")
                     .arg(lines.join(QStringLiteral(", ")), InDocument(wording)));
        }
        // Concerns only the order, and only when the list gives hire dates at all; otherwise the
        // remark would be repeated for every matched employee.
        if (wording == VacationDocument::Order && e.staff != nullptr && plan.Staff().HasHireDates() &&
            !e.staff->hired) {
            note(QStringLiteral("нет даты приёма в списке сотрудников: период работы в приказе не заполнен"));
        }
    }
    // Done after the loop so that employees of different files are merged by date. Case is ignored
    // in names; source, row and period settle the remaining ties, so the order is repeatable.
    // Refusals, notes and late remarks keep the plan's order.
    std::stable_sort(notices_.begin(), notices_.end(), [](const VacationNotice& a, const VacationNotice& b) {
        if (a.start != b.start) {
            return std::chrono::sys_days(a.start) < std::chrono::sys_days(b.start);
        }
        const int byName = a.name.compare(b.name, Qt::CaseInsensitive);
        if (byName != 0) {
            return byName < 0;
        }
        return std::tie(a.source, a.row, a.period) < std::tie(b.source, b.row, b.period);
    });
}

}  // namespace report
