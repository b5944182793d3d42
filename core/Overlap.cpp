#include "core/Overlap.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/Calendar.h"
#include "core/DateText.h"
#include "core/Errors.h"
#include "core/Plan.h"

namespace core {

namespace {

// Two periods are compared only when their four dates hold this many digits together, as four
// dates of eight digits do: a period with a start and no end is never compared.
constexpr std::size_t kPairDigits = 32;
constexpr std::size_t kCompactDigits = 8;  // ddmmyyyy
constexpr int kDaysOfEveryMonth = 28;
// The sortable text: characters 5-8, then 3-4, then 1-2 of a date's digits, as many as exist.
constexpr std::array<std::size_t, kCompactDigits> kSortableOrder = {4, 5, 6, 7, 2, 3, 0, 1};

// A date as the rule compares it: how many digits it has, and its sortable text.
//
// The rule compares digits as text, not dates as days: the sortable text puts the year, month
// and day pieces of a ddmmyyyy date in that order, and the texts are compared character by
// character. Schedules hold whatever was typed or read, and a date of seven or nine digits, or a
// day the calendar lacks, has always marked its bars by that order; comparing days instead would
// change which bars turn maroon in old files. A date of eight digits is also kept as the number
// yyyymmdd, which orders such dates as their texts do.
struct CheckedDate {
    std::size_t digits;
    std::array<char, kCompactDigits> sortable;
    std::size_t sortableLength;
    std::int32_t number;  // yyyymmdd, for eight digits
    bool real;            // a day of the calendar, as RealDateOf reads it

    std::string_view Sortable() const { return {sortable.data(), sortableLength}; }
};

void CheckDate(std::string_view text, CheckedDate& date) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::size_t digits = 0;
    std::array<char, kCompactDigits> first{};  // the first eight digits, as many as there are
    if (text.size() == kCompactDigits && std::all_of(text.begin(), text.end(), isDigit)) {
        std::copy(text.begin(), text.end(), first.begin());  // a compact date, the usual case
        digits = kCompactDigits;
    } else {
        for (const char c : text) {
            if (isDigit(c)) {
                if (digits < kCompactDigits) {
                    first[digits] = c;
                }
                ++digits;
            }
        }
    }
    std::array<char, kCompactDigits> sortable{};
    std::size_t sortableLength = 0;
    if (digits >= kCompactDigits) {  // every piece is there
        for (std::size_t at = 0; at < kCompactDigits; ++at) {
            sortable[at] = first[kSortableOrder[at]];
        }
        sortableLength = kCompactDigits;
    } else {
        for (const std::size_t place : kSortableOrder) {
            if (place < digits) {
                sortable[sortableLength++] = first[place];
            }
        }
    }
    date.digits = digits;
    date.sortable = sortable;
    date.sortableLength = sortableLength;
    date.number = 0;
    date.real = false;
    if (digits != kCompactDigits) {
        return;
    }
    auto value = [&](std::size_t from, std::size_t count) {
        int number = 0;
        for (std::size_t at = from; at < from + count; ++at) {
            number = number * 10 + (first[at] - '0');
        }
        return number;
    };
    const int day = value(0, 2);
    const int month = value(2, 2);
    const int year = value(4, 4);
    date.number = (year * 100 + month) * 100 + day;
    // Every month has its first 28 days; only the others need the calendar.
    const bool dayOfAnyMonth = month >= 1 && month <= 12 && day >= 1 && day <= kDaysOfEveryMonth;
    date.real = year >= kFirstCalendarYear &&
                (dayOfAnyMonth ||
                 std::chrono::year_month_day{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                             std::chrono::day(static_cast<unsigned>(day))}
                     .ok());
}

// A period takes part only when it has days: an end before its start, or dates that count 0,
// are no vacation and so no conflict.
struct CheckedPeriod {
    CheckedDate start;
    CheckedDate end;
    bool hasDays;
};

using CheckedRow = std::array<CheckedPeriod, kPeriods>;  // period k at k - 1

using RowDates = std::array<std::string_view, 2 * kPeriods>;

// What the check reads of a schedule, whether a table of the file or the plan: each row's deputy
// list and its periods' dates as held, any row (one past the schedule reads empty).
class CheckedTexts {
public:
    virtual ~CheckedTexts() = default;
    virtual DeputyList Deputies(int row) const = 0;
    // The start and end of each period of `row`: period k's at 2 (k - 1) and 2 (k - 1) + 1.
    virtual void Dates(int row, RowDates& dates) const = 0;
};

class TableTexts final : public CheckedTexts {
public:
    explicit TableTexts(const ScheduleTable& table) : table_(table) {}
    DeputyList Deputies(int row) const override { return ReadDeputyList(table_.Cell(kDeputiesColumn, row)); }
    void Dates(int row, RowDates& dates) const override {
        for (int k = 1; k <= kPeriods; ++k) {
            dates[static_cast<std::size_t>(2 * (k - 1))] = table_.Cell(StartColumn(k), row);
            dates[static_cast<std::size_t>(2 * (k - 1) + 1)] = table_.Cell(EndColumn(k), row);
        }
    }

private:
    const ScheduleTable& table_;
};

class PlanTexts final : public CheckedTexts {
public:
    explicit PlanTexts(const Plan& plan) : plan_(plan) {}
    // The plan holds each list read already.
    DeputyList Deputies(int row) const override {
        const core::Deputies& deputies = plan_.Row(row).deputies;
        DeputyList list;
        if (!deputies.Readable()) {
            list.readable = false;
            list.badField = deputies.BadField();
            return list;
        }
        for (const int number : deputies.Numbers()) {
            list.numbers[static_cast<std::size_t>(list.count++)] = number;
        }
        return list;
    }
    void Dates(int row, RowDates& dates) const override {
        const Employee& employee = plan_.Row(row);
        for (std::size_t k = 0; k < kPeriods; ++k) {
            dates[2 * k] = employee.periods[k].Start();
            dates[2 * k + 1] = employee.periods[k].End();
        }
    }

private:
    const Plan& plan_;
};

void CheckRow(const CheckedTexts& texts, int row, CheckedRow& checked) {
    RowDates dates;
    texts.Dates(row, dates);
    for (std::size_t k = 0; k < kPeriods; ++k) {
        const std::string_view startText = dates[2 * k];
        const std::string_view endText = dates[2 * k + 1];
        CheckedPeriod& period = checked[k];
        CheckDate(startText, period.start);
        CheckDate(endText, period.end);
        // Two days of the calendar have days exactly when the end is not before the start:
        // DaySpan, without reading the texts again.
        period.hasDays = period.start.real && period.end.real ? period.start.number <= period.end.number
                                                              : DaySpan(startText, endText) > 0;
    }
}

// The rule's four conditions as they stand. For periods whose starts are not after their ends
// they say that the two share a day, ends included; for a period running backwards they can mark
// periods that share none, and old schedules rely on that. The rule reads the same with the two
// periods swapped.
bool Overlap(const CheckedPeriod& a, const CheckedPeriod& b) {
    if (!a.hasDays || !b.hasDays || a.start.digits + a.end.digits + b.start.digits + b.end.digits != kPairDigits) {
        return false;
    }
    const std::string_view s1 = a.start.Sortable();
    const std::string_view e1 = a.end.Sortable();
    const std::string_view s2 = b.start.Sortable();
    const std::string_view e2 = b.end.Sortable();
    return (s1 <= s2 && e1 >= s2) || (s1 <= e2 && e1 >= e2) || (s1 <= s2 && e1 >= e2) || (s1 >= s2 && e1 <= e2);
}

// A usual period: two dates of eight digits, days, the start not after the end. Two usual
// periods overlap exactly when they share a day, which their numbers tell; any other period with
// days (odd digits, or days the calendar lacks running backwards) is compared by the rule.
bool IsUsual(const CheckedPeriod& period) {
    return period.hasDays && period.start.digits == kCompactDigits && period.end.digits == kCompactDigits &&
           period.start.number <= period.end.number;
}

using RowBits = std::uint32_t;     // bit d: employee row d
using PeriodBits = std::uint32_t;  // bit k - 1: period k
static_assert(kEmployeeRows < 32 && kPeriods < 32);

// A set of bars of employee rows, empty at first. Bar (d, j) is bit 16 (d - 1) + j - 1, so that
// the set lists them by row, then period, and a row and period are read off a bit's place by
// shifts alone.
class BarSet {
public:
    void Add(int row, int period) {
        const auto place = static_cast<std::size_t>(((row - 1) << kRowShift) + period - 1);
        words_[place / kWordBits] |= std::uint64_t{1} << place % kWordBits;
    }
    bool Empty() const { return words_ == Words{}; }

    // Calls visit(row, period) for each bar, in order.
    template <typename Visit>
    void ForEach(Visit visit) const {
        for (std::size_t word = 0; word < words_.size(); ++word) {
            for (std::uint64_t rest = words_[word]; rest != 0; rest &= rest - 1) {
                const auto place = static_cast<int>(word * kWordBits) + std::countr_zero(rest);
                visit((place >> kRowShift) + 1, (place & kPeriodMask) + 1);
            }
        }
    }

private:
    static constexpr int kRowShift = 4;  // 16 places a row, room for its 10 periods
    static constexpr int kPeriodMask = (1 << kRowShift) - 1;
    static_assert(kPeriods <= (1 << kRowShift));
    static constexpr std::size_t kWordBits = 64;
    using Words = std::array<std::uint64_t, ((kEmployeeRows << kRowShift) + kWordBits - 1) / kWordBits>;
    Words words_{};
};

bool IsEmployeeRow(int row) { return row >= 1 && row <= kEmployeeRows; }

void CheckRowNumber(int row) {
    if (row < 0) {
        throw RangeError(ErrorCode::NoSuchRow, {.row = row});
    }
}

}  // namespace

// One run of the check. Every deputy list is read first; then the periods of the rows linked by
// them (one naming the other, however often and whichever way) are compared, each pair once; last
// each bar's pairs are listed, the other rows in order, so that they come out in the order the
// result keeps. It is made for one run: everything it holds is written before it is read.
class OverlapRun {
public:
    explicit OverlapRun(const CheckedTexts& texts) : texts_(texts) {}

    void Run(OverlapResult& result) { Run(result.marks_, &result); }

    void Run(BarMarks& marks, OverlapResult* result) {
        marks.Clear();
        for (int n = 1; n <= kEmployeeRows; ++n) {
            CheckRow(texts_, n, rows_[static_cast<std::size_t>(n)]);
            names_[static_cast<std::size_t>(n)] = 0;
            linked_[static_cast<std::size_t>(n)] = 0;
            strangerCount_[static_cast<std::size_t>(n)] = 0;
        }
        for (int n = 1; n <= kEmployeeRows; ++n) {
            ReadList(n);
        }
        CompareUsualPeriods();
        CompareOtherPeriods();
        for (int n = 1; n <= kEmployeeRows; ++n) {
            for (int i = 1; i <= kPeriods; ++i) {
                if (!Overlaps(n, i).Empty() || OverlapsStrangers(n, i)) {
                    marks.Mark(n, i);
                }
            }
        }
        if (result != nullptr) {
            ListPairs(*result);
        }
    }

private:
    // A row a list names that is no employee row, and which of its periods each period of the
    // naming row overlaps.
    struct Stranger {
        int row;
        std::array<PeriodBits, kPeriods> overlaps;
    };
    // A usual period of an employee row, its dates as numbers yyyymmdd.
    struct UsualPeriod {
        std::int32_t start;
        std::int32_t end;
        int row;
        int period;
    };
    // The most pairs one bar can have: every period of every row its list may name, both ways.
    static constexpr std::size_t kMostBarPairs = std::size_t{kEmployeeRows + kDeputyFieldsRead} * kPeriods * 2;

    // A list that is no list of numbers names nobody; every other row keeps its conflicts.
    //
    // A number 0 or past 20 names no employee, yet the rule reads that row's cells all the same:
    // row 21 is carried through files and the employees grid and may hold dates, and its
    // overlaps mark the naming row's bars as they always have.
    void ReadList(int n) {
        const DeputyList list = texts_.Deputies(n);
        if (!list.readable) {
            return;
        }
        for (int f = 0; f < list.count; ++f) {
            const int d = list.numbers[static_cast<std::size_t>(f)];
            if (IsEmployeeRow(d)) {
                names_[static_cast<std::size_t>(n)] |= RowBits{1} << d;
                linked_[static_cast<std::size_t>(n)] |= RowBits{1} << d;
                linked_[static_cast<std::size_t>(d)] |= RowBits{1} << n;
            } else {
                AddStranger(n, d);
            }
        }
    }

    // Kept in row order, each row once.
    void AddStranger(int n, int d) {
        auto& strangers = strangers_[static_cast<std::size_t>(n)];
        int& count = strangerCount_[static_cast<std::size_t>(n)];
        const auto end = strangers.begin() + count;
        const auto at = std::find_if(strangers.begin(), end, [&](const Stranger& s) { return s.row >= d; });
        if (at != end && at->row == d) {
            return;
        }
        std::move_backward(at, end, end + 1);
        CheckedRow other;
        CheckRow(texts_, d, other);
        at->row = d;
        for (std::size_t i = 0; i < kPeriods; ++i) {
            at->overlaps[i] = 0;
            for (std::size_t j = 0; j < kPeriods; ++j) {
                if (Overlap(Row(n)[i], other[j])) {
                    at->overlaps[i] |= PeriodBits{1} << j;
                }
            }
        }
        ++count;
    }

    // The usual periods of the linked rows, sorted by start: a period overlaps exactly those after
    // it that start no later than it ends, since each of those ends no earlier than it starts. So
    // each overlapping pair is met once, and the pairs that do not overlap are never looked at.
    void CompareUsualPeriods() {
        std::size_t count = 0;
        for (int n = 1; n <= kEmployeeRows; ++n) {
            for (int i = 1; i <= kPeriods; ++i) {
                const CheckedPeriod& period = Period(n, i);
                if (linked_[static_cast<std::size_t>(n)] != 0 && IsUsual(period)) {
                    usual_[count++] = {period.start.number, period.end.number, n, i};
                }
            }
        }
        const auto end = usual_.begin() + static_cast<std::ptrdiff_t>(count);
        std::sort(usual_.begin(), end, [](const UsualPeriod& x, const UsualPeriod& y) { return x.start < y.start; });
        for (auto first = usual_.begin(); first != end; ++first) {
            // Its own set is gathered aside and stored once, not read and written back per pair.
            BarSet found = Overlaps(first->row, first->period);
            for (auto second = first; second != end && second->start <= first->end; ++second) {
                if (Linked(first->row, second->row)) {
                    found.Add(second->row, second->period);
                    Overlaps(second->row, second->period).Add(first->row, first->period);
                }
            }
            Overlaps(first->row, first->period) = found;
        }
    }

    // Each other period with days against every period of each linked row, by the rule; two
    // such periods once.
    void CompareOtherPeriods() {
        auto isOther = [](const CheckedPeriod& period) { return period.hasDays && !IsUsual(period); };
        for (int n = 1; n <= kEmployeeRows; ++n) {
            for (int i = 1; i <= kPeriods; ++i) {
                const CheckedPeriod& period = Period(n, i);
                if (!isOther(period)) {
                    continue;
                }
                for (RowBits rest = linked_[static_cast<std::size_t>(n)]; rest != 0; rest &= rest - 1) {
                    const int d = std::countr_zero(rest);
                    for (int j = 1; j <= kPeriods; ++j) {
                        const bool metBefore = isOther(Period(d, j)) && (d < n || (d == n && j < i));
                        if (!metBefore && Overlap(period, Period(d, j))) {
                            Keep(n, i, d, j);
                        }
                    }
                }
            }
        }
    }

    // Period i of row n and period j of row d overlap: the pair belongs to both bars.
    void Keep(int n, int i, int d, int j) {
        Overlaps(n, i).Add(d, j);
        Overlaps(d, j).Add(n, i);
    }

    bool OverlapsStrangers(int n, int i) const {
        const auto& strangers = strangers_[static_cast<std::size_t>(n)];
        return std::any_of(strangers.begin(), strangers.begin() + strangerCount_[static_cast<std::size_t>(n)],
                           [&](const Stranger& s) { return s.overlaps[static_cast<std::size_t>(i - 1)] != 0; });
    }

    // Each bar's pairs: the other rows in order (0, the employees, those past 20), then the other
    // periods, then the way. The storage is made large enough for a bar before it is listed.
    void ListPairs(OverlapResult& result) const {
        std::vector<OverlapPair>& pairs = result.pairs_;
        std::size_t count = 0;
        for (int n = 1; n <= kEmployeeRows; ++n) {
            const auto& strangers = strangers_[static_cast<std::size_t>(n)];
            const auto strangersEnd = strangers.begin() + strangerCount_[static_cast<std::size_t>(n)];
            // The rows n names, and the rows naming n, as bits.
            const RowBits deputies = names_[static_cast<std::size_t>(n)];
            RowBits namingRows = 0;
            for (int d = 1; d <= kEmployeeRows; ++d) {
                namingRows |= static_cast<RowBits>(Names(d, n)) << d;
            }
            for (int i = 1; i <= kPeriods; ++i) {
                if (pairs.size() < count + kMostBarPairs) {
                    pairs.resize(count + kMostBarPairs);
                }
                OverlapPair* out = pairs.data() + count;
                auto stranger = strangers.begin();
                for (; stranger != strangersEnd && stranger->row < 1; ++stranger) {
                    out = ListStranger(out, n, i, *stranger);
                }
                Overlaps(n, i).ForEach([&](int d, int j) {
                    if ((deputies >> d & 1U) != 0) {
                        *out++ = {n, i, d, j, OverlapWay::OtherIsDeputy};
                    }
                    if ((namingRows >> d & 1U) != 0) {
                        *out++ = {n, i, d, j, OverlapWay::OtherNamesThisRow};
                    }
                });
                for (; stranger != strangersEnd; ++stranger) {
                    out = ListStranger(out, n, i, *stranger);
                }
                count = static_cast<std::size_t>(out - pairs.data());
            }
        }
        result.pairCount_ = count;
    }

    static OverlapPair* ListStranger(OverlapPair* out, int n, int i, const Stranger& stranger) {
        for (PeriodBits rest = stranger.overlaps[static_cast<std::size_t>(i - 1)]; rest != 0; rest &= rest - 1) {
            *out++ = {n, i, stranger.row, std::countr_zero(rest) + 1, OverlapWay::OtherIsDeputy};
        }
        return out;
    }

    bool Names(int n, int d) const { return (names_[static_cast<std::size_t>(n)] >> d & 1U) != 0; }
    bool Linked(int n, int d) const { return (linked_[static_cast<std::size_t>(n)] >> d & 1U) != 0; }
    const CheckedRow& Row(int n) const { return rows_[static_cast<std::size_t>(n)]; }
    const CheckedPeriod& Period(int n, int k) const { return Row(n)[static_cast<std::size_t>(k - 1)]; }
    BarSet& Overlaps(int n, int k) { return overlaps_[static_cast<std::size_t>(n)][static_cast<std::size_t>(k - 1)]; }
    const BarSet& Overlaps(int n, int k) const {
        return overlaps_[static_cast<std::size_t>(n)][static_cast<std::size_t>(k - 1)];
    }

    const CheckedTexts& texts_;
    // Per employee row (index 0 unused): its periods, the employee rows its list names, those and
    // the rows naming it, the other rows its list names (in order, at most one per field read),
    // and for each bar the bars of linked rows it overlaps.
    std::array<CheckedRow, kEmployeeRows + 1> rows_;
    std::array<RowBits, kEmployeeRows + 1> names_;
    std::array<RowBits, kEmployeeRows + 1> linked_;
    std::array<std::array<Stranger, kDeputyFieldsRead>, kEmployeeRows + 1> strangers_;
    std::array<int, kEmployeeRows + 1> strangerCount_;
    std::array<std::array<BarSet, kPeriods>, kEmployeeRows + 1> overlaps_;
    std::array<UsualPeriod, std::size_t{kEmployeeRows} * kPeriods> usual_;
};

bool BarMarks::InRange(int row, int period) {
    return row >= 1 && row <= kEmployeeRows && period >= 1 && period <= kPeriods;
}

bool BarMarks::IsMarked(int row, int period) const {
    return InRange(row, period) && bits_.test(static_cast<std::size_t>((row - 1) * kPeriods + period - 1));
}

void BarMarks::Mark(int row, int period) {
    if (InRange(row, period)) {
        bits_.set(static_cast<std::size_t>((row - 1) * kPeriods + period - 1));
    }
}

void MarkPairOverlaps(const ScheduleTable& table, int employeeRow, int deputyRow, BarMarks& marks) {
    CheckRowNumber(employeeRow);
    CheckRowNumber(deputyRow);
    CheckedRow employee;
    CheckedRow deputy;
    const TableTexts texts(table);
    CheckRow(texts, employeeRow, employee);
    CheckRow(texts, deputyRow, deputy);
    for (std::size_t i = 0; i < kPeriods; ++i) {
        for (std::size_t j = 0; j < kPeriods; ++j) {
            if (Overlap(employee[i], deputy[j])) {
                marks.Mark(employeeRow, static_cast<int>(i) + 1);
                marks.Mark(deputyRow, static_cast<int>(j) + 1);
            }
        }
    }
}

void MarkOverlaps(const ScheduleTable& table, BarMarks& marks) { OverlapRun(TableTexts(table)).Run(marks, nullptr); }

void MarkOverlaps(const ScheduleTable& table, OverlapResult& result) { OverlapRun(TableTexts(table)).Run(result); }

void MarkOverlaps(const Plan& plan, OverlapResult& result) { OverlapRun(PlanTexts(plan)).Run(result); }

std::span<const OverlapPair> OverlapResult::PairsOf(int row, int period) const {
    const std::span<const OverlapPair> pairs = Pairs();
    const auto [first, last] =
        std::equal_range(pairs.begin(), pairs.end(), OverlapPair{row, period, 0, 0, OverlapWay::OtherIsDeputy},
                         [](const OverlapPair& x, const OverlapPair& y) {
                             return x.row != y.row ? x.row < y.row : x.period < y.period;
                         });
    return {first, last};
}

}  // namespace core
