#pragma once
// One vacation period as the print list gives it: a start and an end text, either of which may
// be empty or no real date. Dates are the program's one calendar (core/Calendar.h).
#include <chrono>
#include <optional>

#include <QString>

namespace viewer {

class VacationPeriod {
public:
    VacationPeriod(QString start, QString end);

    const QString& startText() const { return startText_; }
    const QString& endText() const { return endText_; }
    // Nothing when the text is empty or no real dd/mm/yyyy date.
    std::optional<std::chrono::year_month_day> start() const { return start_; }
    std::optional<std::chrono::year_month_day> end() const { return end_; }
    // Calendar days, both ends included; nullopt unless both are real dates in order.
    std::optional<int> days() const;
    // "с 01/02/2008 по 14/02/2008", "с 01/02/2008" for a lone start, "по …" for a lone end.
    QString describe() const;
    // Compact for a grid of periods: "01.06–14.06" within `year`, full dates outside it; an
    // empty side stays empty and a text that is no date is shown as it stands.
    QString shortText(int year) const;

    // What the whole schedule adds: the day count the main window shows, the days counted as
    // vacation, and whether the period shares a day with a deputy's.
    void setNumber(int number) { number_ = number; }
    int number() const { return number_; }  // 1..10 in the schedule, 0 from the print list
    void setCounts(int shownDays, int countedDays);
    std::optional<int> shownDays() const { return shownDays_; }
    std::optional<int> countedDays() const { return countedDays_; }
    void setConflict(bool conflict) { conflict_ = conflict; }
    bool conflict() const { return conflict_; }

private:
    QString startText_;
    QString endText_;
    std::optional<std::chrono::year_month_day> start_;
    std::optional<std::chrono::year_month_day> end_;
    std::optional<int> shownDays_;
    std::optional<int> countedDays_;
    bool conflict_ = false;
    int number_ = 0;
};

}  // namespace viewer
