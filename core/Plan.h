#pragma once
// The schedule as the program works with it: twenty employees and the row carried behind them,
// each with a number, a deputy list, a name, a carried text and ten vacation periods. Texts are
// UTF-8; only the schedule file's code (core/PlanFile.h) knows the file's 25 fields and its code
// page.
//
// A period keeps its dates as the texts they were read or typed with, so that an odd file or odd
// typing keeps behaving as it always has; where a text names a day of the calendar, that day is
// there as a date too.
#include <array>
#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ScheduleTable.h"

namespace core {

inline constexpr int kPlanRows = kCarriedRow;  // employee rows 1..20, then the carried row 21

class Period {
public:
    // A period of the list as it is first built: the period number alone, no dates, no count.
    Period() = default;
    // As loading reads a file's two fields: held as they are; the list shows each as dd/mm/yyyy
    // when it holds eight digits, with the days the two span.
    static Period Read(std::string start, std::string end);
    // As a row shows a period once a date was typed or its bar moved: the list's start, end and
    // day count; the digits of the two dates are held.
    static Period Shown(std::string shownStart, std::string shownEnd, int days);
    // Two dates held as they are without the list following them: what the employees grid writes
    // before its rows are read back as loading reads them.
    static Period Held(std::string start, std::string end);

    // This period with other dates held and the list as it was: a field written from outside the
    // rows, which they follow only once rebuilt.
    Period WithHeld(std::string start, std::string end) const;
    // This period as its list's item `entry`, put there from outside the rows: the list shows the
    // item as it stands, the edits its start and end fields; the dates held stay.
    Period Listed(std::string entry) const;
    // This period once its row is rebuilt from its list: the digits of the dates the list shows
    // are held.
    Period Rebuilt() const;

    // The dates as held, as the file carries their digits.
    const std::string& Start() const { return start_; }
    const std::string& End() const { return end_; }
    // The days those texts name, when they name days of the calendar.
    std::optional<std::chrono::year_month_day> StartDay() const;
    std::optional<std::chrono::year_month_day> EndDay() const;
    // The days from start to end as the rules count them (DaySpan).
    int HeldDays() const;

    // What the row's period list shows: dates as dd/mm/yyyy (or empty), the day count fixed when
    // the period was last read, typed or dragged; no count for a period as first built.
    const std::string& ShownStart() const { return shownStart_; }
    const std::string& ShownEnd() const { return shownEnd_; }
    std::optional<int> ShownDays() const { return shownDays_; }
    // The list's item as it was put there from outside the rows, when it was.
    const std::optional<std::string>& ListedEntry() const { return listed_; }

    bool operator==(const Period&) const = default;

private:
    std::string start_;
    std::string end_;
    std::string shownStart_;
    std::string shownEnd_;
    std::optional<int> shownDays_;
    std::optional<std::string> listed_;
};

// A deputy list as written, and the row numbers it names when it is a list of numbers.
class Deputies {
public:
    Deputies() = default;
    explicit Deputies(std::string text);

    const std::string& Text() const { return text_; }
    // The numbers as written, in order; none when the text is no list of numbers.
    const std::vector<int>& Numbers() const { return numbers_; }
    bool Readable() const { return badField_.empty(); }
    // The first field that is no whole number (or is below 0); empty for a readable list.
    const std::string& BadField() const { return badField_; }

    bool operator==(const Deputies& other) const { return text_ == other.text_; }

private:
    std::string text_;
    std::vector<int> numbers_;
    std::string badField_;
};

struct Employee {
    std::string number;  // as read, or the row's number as the employees window writes it
    Deputies deputies;
    std::string name;
    std::string carried;  // read from one file, written to the next, never shown or changed
    std::array<Period, kPeriods> periods{};
    std::string lastColumn;  // the file's 25th field: empty as this program writes it

    bool operator==(const Employee&) const = default;
};

class Plan {
public:
    // Row 1..21.
    Employee& Row(int row) { return rows_[static_cast<std::size_t>(row - 1)]; }
    // Any row; a row outside 1..21 (a deputy list may name one) is empty.
    const Employee& Row(int row) const {
        return row >= 1 && row <= kPlanRows ? rows_[static_cast<std::size_t>(row - 1)] : Nobody();
    }
    // Row 1..20, period 1..10.
    const Period& PeriodOf(int row, int period) const { return Row(row).periods[static_cast<std::size_t>(period - 1)]; }
    Period& PeriodOf(int row, int period) { return Row(row).periods[static_cast<std::size_t>(period - 1)]; }

    bool operator==(const Plan&) const = default;

private:
    static const Employee& Nobody();

    std::array<Employee, kPlanRows> rows_{};
};

// The text of period `period`'s item in its row's list: "k dd/mm/yyyy - dd/mm/yyyy [ n ]", or
// "k" alone for a period as first built.
std::string PeriodEntryText(int period, const Period& shown);

}  // namespace core
