/*
 * Turns a plan and the result of an overlap check into the Russian texts shown on hover. The bar
 * and deputy tooltips each grow one string: the Append helpers add to its end and, apart from
 * AppendMore, leave line breaks to the caller. Names and deputy fields that are not plain row
 * numbers pass through Shown, held dates through CompactToSlashed. The overlap result holds only
 * row and period numbers, which are looked up in the plan again, so both must describe the same
 * schedule. Nothing is kept between calls.
 */
#include "core/HoverTexts.h"

#include <array>
#include <vector>

#include "core/BarDrag.h"
#include "core/BarGeometry.h"
#include "core/Calendar.h"
#include "core/DateText.h"
#include "core/DeputyList.h"
#include "core/Plan.h"
#include "core/RussianCount.h"
#include "core/ShownText.h"
#include "core/YearOfMostStarts.h"

namespace core {

namespace {

constexpr std::string_view kDash = " – ";
constexpr std::string_view kDaysLabel = ", дней: ";
constexpr std::string_view kConflictLabel = "Пересекается с ";
constexpr std::string_view kOtherIsDeputy = " (заместитель этого сотрудника)";
constexpr std::string_view kOtherNamesThisRow = " (называет этого сотрудника заместителем)";
constexpr std::string_view kMutualDeputies = " (взаимные заместители)";
constexpr std::string_view kOwnNumber = " (свой номер в списке замов)";
constexpr std::string_view kDeputiesLabel = "Замещают: ";
// A tooltip says what fits on a screen: past this many conflicts it only counts the rest.
constexpr int kMostConflictLines = 20;
constexpr std::string_view kMoreConflicts = "… и ещё ";
// The forms for 1, for 2 to 4 and for 5 and more, in that order; 21 takes the first form again.
constexpr NounForms kConflictNouns{"пересечение", "пересечения", "пересечений"};
constexpr std::string_view kNoDate = "без даты";
constexpr std::string_view kNoSuchEmployee = " — такого сотрудника нет";
constexpr std::string_view kOwnRow = " — это сам сотрудник";
constexpr std::string_view kNotRead = "Не учитывается (читаются первые 20 номеров): ";
constexpr std::string_view kUnreadableList = "Список не учитывается при проверке пересечений: ";
constexpr std::string_view kNotANumber = " — не номер сотрудника";
constexpr std::string_view kNegative = " — отрицательный номер";
constexpr std::string_view kOpenQuote = "«";
constexpr std::string_view kCloseQuote = "»";
// Only a space ends a field; a tab or comma stays inside it, and PlainRow then gives 0.
constexpr char kListSeparator = ' ';
// Genitive forms, as they follow a day number; January is at index 0.
constexpr std::array<std::string_view, 12> kMonthsOfDate = {"января",   "февраля", "марта",  "апреля",
                                                            "мая",      "июня",    "июля",   "августа",
                                                            "сентября", "октября", "ноября", "декабря"};

std::string Shown(std::string_view text) { return ShownUtf8(text); }

void AppendDate(std::string& out, std::string_view held) {
    // Kept in a local because the view taken from it below must still be valid when it is
    // appended.
    const std::string slashed = CompactToSlashed(held);
    out += slashed.empty() ? kNoDate : std::string_view(slashed);
}

void AppendPeriod(std::string& out, const Plan& plan, int row, int period) {
    const Period& held = plan.PeriodOf(row, period);
    AppendDate(out, held.Start());
    out += kDash;
    AppendDate(out, held.End());
    out += kDaysLabel;
    out += std::to_string(held.HeldDays());
}

// "n Name", or "n" alone when the row has no name (blanks are none).
void AppendEmployee(std::string& out, std::string_view number, const Plan& plan, int row) {
    out += number;
    const std::string& name = plan.Row(row).name;
    if (IsNamed(name)) {
        out += ' ';
        out += Shown(name);
    }
}

void AppendQuoted(std::string& out, std::string_view text) {
    out += kOpenQuote;
    out += Shown(text);
    out += kCloseQuote;
}

// A deputy field that is a plain row number 1..20, or 0.
int PlainRow(std::string_view field) {
    // The length limit also keeps the value at 99 or less, so the sum below cannot overflow.
    if (field.empty() || field.size() > 2) {
        return 0;
    }
    int value = 0;
    for (char c : field) {
        if (c < '0' || c > '9') {
            return 0;
        }
        // "17" goes 1, then 1 * 10 + 7 = 17; "21" reaches 21, which is past the last row and gives
        // 0.
        value = value * 10 + (c - '0');
    }
    return value <= kEmployeeRows ? value : 0;
}

// The conflicts a tooltip has no room for: "… и ещё 180 пересечений".
void AppendMore(std::string& out, std::span<const OverlapPair> rest) {
    long long more = 0;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // Must pair up entries exactly as BarHoverText does, or the count would not match the
        // lines it replaces. Both ways of one bar count once: five entries with one such couple
        // give 4.
        const bool mutual = i + 1 < rest.size() && rest[i + 1].otherRow == rest[i].otherRow &&
                            rest[i + 1].otherPeriod == rest[i].otherPeriod && rest[i + 1].way != rest[i].way;
        i += mutual ? 1 : 0;
        ++more;
    }
    out += '\n';
    out += kMoreConflicts;
    out += std::to_string(more);
    out += ' ';
    out += NounAfter(more, kConflictNouns);
}

}  // namespace

// Walks the bar's pairs once, writing one line per other bar rather than one per pair, since a bar
// linked both ways has two neighbouring entries.
std::string BarHoverText(const Plan& plan, const OverlapResult& overlaps, int row, int period) {
    std::string out;
    AppendPeriod(out, plan, row, period);
    const std::span<const OverlapPair> pairs = overlaps.PairsOf(row, period);
    int lines = 0;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const OverlapPair& pair = pairs[i];
        // Pairs come in order of the other bar and then the way: both ways of one bar stand together.
        const bool mutual = i + 1 < pairs.size() && pairs[i + 1].otherRow == pair.otherRow &&
                            pairs[i + 1].otherPeriod == pair.otherPeriod && pairs[i + 1].way != pair.way;
        // Tested before the line is counted, so exactly 20 conflicts give 20 lines and no
        // remainder; the 21st bar brings the counting line instead.
        if (lines == kMostConflictLines) {
            // Here i is still at the first entry of its bar, so a mutual couple reaches AppendMore
            // whole.
            AppendMore(out, pairs.subspan(i));
            break;
        }
        ++lines;
        out += '\n';
        out += kConflictLabel;
        AppendEmployee(out, std::to_string(pair.otherRow), plan, pair.otherRow);
        out += ": ";
        AppendPeriod(out, plan, pair.otherRow, pair.otherPeriod);
        if (mutual) {
            // A row that lists its own number both names and is named by itself, so its pairs
            // within the row come both ways and are told apart here from two employees naming each
            // other.
            out += pair.otherRow == row ? kOwnNumber : kMutualDeputies;
            // Skips the second entry of the couple, which would otherwise get a line of its own.
            ++i;
        } else {
            out += pair.way == OverlapWay::OtherIsDeputy ? kOtherIsDeputy : kOtherNamesThisRow;
        }
    }
    return out;
}

// Splits the list itself instead of using the parsed numbers, so that fields which are no row
// number still appear as written. Fields past the read limit are left out of the names and can be
// told only by the problem lines.
std::string DeputiesHoverText(const Plan& plan, int row) {
    const std::string& list = plan.Row(row).deputies.Text();
    std::string out;
    std::size_t begin = 0;
    // Empty fields use up the limit too: "2  5" with two spaces takes three turns. An empty list
    // gets one turn with an empty field, after which begin is 1 and the loop ends.
    for (int f = 1; f <= kDeputyFieldsRead && begin <= list.size(); ++f) {
        std::size_t end = list.find(kListSeparator, begin);
        if (end == std::string::npos) {
            end = list.size();
        }
        const std::string_view field(list.data() + begin, end - begin);
        begin = end + 1;
        if (field.empty()) {
            continue;
        }
        out += out.empty() ? kDeputiesLabel : std::string_view(", ");
        const int deputy = PlainRow(field);
        if (deputy > 0) {
            // Passes the field and not the number, so "07" is shown as "07" followed by the name
            // of row 7.
            AppendEmployee(out, field, plan, deputy);
        } else {
            out += Shown(field);
        }
    }
    if (!out.empty()) {
        const std::string problems = DeputyProblemsText(list, row, RowsWithEmployees(plan));
        if (!problems.empty()) {
            out += '\n';
            out += problems;
        }
    }
    return out;
}

std::string DeputyProblemsText(std::string_view list, int row, const EmployeeRows& employees) {
    std::string out;
    for (const DeputyFieldProblem& problem : DeputyListProblems(list, row, employees)) {
        if (!out.empty()) {
            out += '\n';
        }
        switch (problem.problem) {
        case DeputyProblem::NotANumber:
        case DeputyProblem::Negative:
            // The whole list is what goes uncounted here, so the line opens with that and quotes
            // the field as the cause.
            out += kUnreadableList;
            AppendQuoted(out, problem.field);
            out += problem.problem == DeputyProblem::Negative ? kNegative : kNotANumber;
            break;
        case DeputyProblem::NoSuchEmployee:
        case DeputyProblem::OwnRow:
            // The trouble is with this one number, so the number itself opens the line.
            out += Shown(problem.field);
            out += problem.problem == DeputyProblem::OwnRow ? kOwnRow : kNoSuchEmployee;
            break;
        case DeputyProblem::NotRead:
            out += kNotRead;
            AppendQuoted(out, problem.field);
            break;
        }
    }
    return out;
}

int ScheduleYear(const ScheduleTable& table, int fallback) {
    std::vector<int> startYears;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        for (int period = 1; period <= kPeriods; ++period) {
            // Each period has its own vote, so an employee with three real starts weighs three
            // times as much as one with a single start. Starts in 2026, 2027 and 2027 give 2027.
            if (const auto start = RealDateOf(table.Cell(StartColumn(period), row))) {
                startYears.push_back(static_cast<int>(start->year()));
            }
        }
    }
    return YearOfMostStarts(startYears).value_or(fallback);
}

// Same vote as for a table, with the days taken from the plan's periods; a change to the counting
// belongs in both, or the two could give different years for one schedule.
int ScheduleYear(const Plan& plan, int fallback) {
    std::vector<int> startYears;
    for (int row = 1; row <= kEmployeeRows; ++row) {
        for (int period = 1; period <= kPeriods; ++period) {
            if (const auto start = plan.PeriodOf(row, period).StartDay()) {
                startYears.push_back(static_cast<int>(start->year()));
            }
        }
    }
    return YearOfMostStarts(startYears).value_or(fallback);
}

std::string TimelineDateText(int rowX, int year) {
    const int dayIndex = DayIndexOfLeft(rowX);
    // The left bound is tested in pixels and the right one in days; a day index equal to
    // kMaxDaySpan still gets a date.
    if (rowX < kBarLeftMin || dayIndex > kMaxDaySpan) {
        return {};
    }
    const DayMonth date = DateOfPlace(dayIndex, year);
    std::string out = std::to_string(date.day);
    out += ' ';
    // Months run from 1, the array from 0: March, 3, reads index 2.
    out += kMonthsOfDate[static_cast<std::size_t>(date.month - 1)];
    return out;
}

}  // namespace core
