#pragma once
// The vacations that start within a range of days, as notices to hand out: each real vacation
// with its employee, the staff list's data and its counted days; each period in the range that
// is no real vacation (a day the calendar lacks, an end before the start) named instead of
// getting a notice. Both ends of the range belong to it.
#include <chrono>
#include <memory>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "report/DateRange.h"
#include "report/PlanSource.h"
#include "report/Problem.h"

namespace report {

class YearPlan;

struct VacationNotice {
    int source = 0;    // index into the plan's sources
    int row = 0;       // 1..20
    int period = 0;    // 1..10
    QString name;      // as shown: cut at 1,000 characters
    QString position;  // from the staff list; empty when the list does not give it
    QString number;    // the personnel number, likewise
    QString unit;      // the structural unit
    std::chrono::year_month_day start;
    std::chrono::year_month_day end;
    int days = 0;  // counted: the public holidays inside are no vacation days
    // The counted days as kinds of leave: the year's basic vacation first, then the additional.
    int basicDays = 0;
    int additionalDays = 0;
    bool late = false;  // given less than two weeks before the start (Labour Code art. 123)
    std::optional<std::chrono::year_month_day> hired;  // the staff list's hire date

    // The schedule a period belongs to is that of the year it starts in.
    int ScheduleYear() const { return static_cast<int>(start.year()); }
};

inline constexpr int kNoticeDaysAhead = 14;  // Labour Code art. 123: the notice comes two weeks before the vacation

// The document the vacations are found for: its words in what is said about them.
enum class VacationDocument { Notices, Order };

class NoticeList {
public:
    // Notices go by start, then name, then file and row. `given` is the day the notices are
    // handed out: a vacation starting less than two weeks after it is late.
    NoticeList(const YearPlan& plan, const DateRange& range, const std::chrono::year_month_day& given,
               VacationDocument document = VacationDocument::Notices);

    const DateRange& Range() const { return range_; }
    const std::vector<VacationNotice>& Notices() const { return notices_; }
    // The periods starting in the range that get no notice, each naming the file, the row, the
    // employee and why.
    const Problems& Refused() const { return refused_; }
    // What a notice was made without: the staff list's line, the whole name.
    const Problems& Notes() const { return notes_; }
    // The notices given less than two weeks before their vacation starts.
    const Problems& Late() const { return late_; }

private:
    DateRange range_;
    std::vector<VacationNotice> notices_;
    Problems refused_;
    Problems notes_;
    Problems late_;
};

// «отпуск с 03.06.2027 начинается через 3 дн. после уведомления от 31.05.2027 — меньше двух
// недель (ст. 123 ТК РФ)»
QString LateText(const VacationNotice& notice, const std::chrono::year_month_day& given);

}  // namespace report
