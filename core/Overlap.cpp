#include "Overlap.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "DateText.h"
#include "Errors.h"
#include "MessageText.h"

namespace core {

namespace {

constexpr int kFullDigits = 8;        // a compact date
constexpr int kPairDigits = 32;       // four dates of eight digits: the only pairs compared
constexpr std::uint8_t kCountCap = kPairDigits + 1;  // more digits than this can never add up to 32
constexpr int kLanes = 12;            // ten periods padded for the vectorised compare
constexpr std::int32_t kNoPeriod = INT32_MAX;  // a padding lane that overlaps nothing

// A date reduced once per run: its digit count and its sortable text (year, month, day).
struct ReducedDate {
    std::uint8_t count = 0;  // digits, capped
    std::uint8_t sortLength = 0;
    std::array<char, kFullDigits> sortable{};
    std::int32_t key = 0;    // yyyymmdd, when count is eight

    std::string_view Sortable() const { return {sortable.data(), sortLength}; }
};

ReducedDate Reduce(std::string_view text) {
    ReducedDate date;
    if (text.size() == kFullDigits) {  // the usual compact date: ddmmyyyy -> yyyymmdd
        std::uint32_t bad = 0;
        for (char c : text) bad |= static_cast<std::uint32_t>(static_cast<unsigned char>(c - '0') > 9);
        if (bad == 0) {
            date.count = kFullDigits;
            date.sortLength = kFullDigits;
            date.sortable = {text[4], text[5], text[6], text[7], text[2], text[3], text[0], text[1]};
            for (char c : date.sortable) date.key = date.key * 10 + (c - '0');
            return date;
        }
    }
    std::array<char, kFullDigits> digits{};
    std::size_t count = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (count < kFullDigits) digits[count] = c;
            if (++count == kCountCap) break;
        }
    }
    date.count = static_cast<std::uint8_t>(count);
    const std::size_t held = count < kFullDigits ? count : kFullDigits;
    // Characters 5 to 8, then 3 and 4, then 1 and 2, as many of each as exist.
    static constexpr std::array<std::size_t, kFullDigits> kOrder = {4, 5, 6, 7, 2, 3, 0, 1};
    for (std::size_t from : kOrder) {
        if (from < held) date.sortable[date.sortLength++] = digits[from];
    }
    if (count == kFullDigits) {
        for (char c : date.sortable) date.key = date.key * 10 + (c - '0');
    }
    return date;
}

template <typename T>
bool Overlaps(const T& s1, const T& e1, const T& s2, const T& e2) {
    return (s1 <= s2 && e1 >= s2) || (s1 <= e2 && e1 >= e2) || (s1 <= s2 && e1 >= e2) || (s1 >= s2 && e1 <= e2);
}

// One row's ten periods, reduced. Periods with two compact dates sit packed in the lanes for the
// fast compare; any other period is kept for the rare pairs whose digits still add up to 32.
struct ReducedRow {
    std::array<ReducedDate, kPeriods> starts{};
    std::array<ReducedDate, kPeriods> ends{};
    std::array<std::int32_t, kLanes> laneStart{};
    std::array<std::int32_t, kLanes> laneEnd{};
    std::array<std::uint8_t, kLanes> lanePeriod{};
    int lanes = 0;
    std::array<std::uint8_t, kPeriods> odd{};
    int oddCount = 0;

    int Digits(int i) const { return starts[static_cast<std::size_t>(i)].count + ends[static_cast<std::size_t>(i)].count; }
    bool Full(int i) const {
        return starts[static_cast<std::size_t>(i)].count == kFullDigits && ends[static_cast<std::size_t>(i)].count == kFullDigits;
    }
};

void ReduceRow(const ScheduleTable& table, int row, ReducedRow& out) {
    out.lanes = 0;
    out.oddCount = 0;
    for (int k = 1; k <= kPeriods; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        out.starts[i] = Reduce(table.Cell(StartColumn(k), row));
        out.ends[i] = Reduce(table.Cell(EndColumn(k), row));
        if (out.Full(k - 1)) {
            const auto lane = static_cast<std::size_t>(out.lanes++);
            out.laneStart[lane] = out.starts[i].key;
            out.laneEnd[lane] = out.ends[i].key;
            out.lanePeriod[lane] = static_cast<std::uint8_t>(k);
        } else if (out.Digits(k - 1) <= kPairDigits) {
            out.odd[static_cast<std::size_t>(out.oddCount++)] = static_cast<std::uint8_t>(k);
        }
    }
    for (auto lane = static_cast<std::size_t>(out.lanes); lane < kLanes; ++lane) {
        out.laneStart[lane] = kNoPeriod;
        out.laneEnd[lane] = kNoPeriod;
    }
}

void MarkSlowPair(const ReducedRow& a, int i, const ReducedRow& b, int j, int rowA, int rowB, BarMarks& marks) {
    if (a.Digits(i) + b.Digits(j) != kPairDigits) return;
    const auto ui = static_cast<std::size_t>(i);
    const auto uj = static_cast<std::size_t>(j);
    if (Overlaps(a.starts[ui].Sortable(), a.ends[ui].Sortable(), b.starts[uj].Sortable(), b.ends[uj].Sortable())) {
        marks.Mark(rowA, i + 1);
        marks.Mark(rowB, j + 1);
    }
}

using Lanes = std::int32_t __attribute__((vector_size(16)));  // four dates at once
constexpr int kLaneVectors = kLanes / 4;

Lanes LoadLanes(const std::array<std::int32_t, kLanes>& values, int vector) {
    Lanes out;
    __builtin_memcpy(&out, values.data() + 4 * vector, sizeof out);
    return out;
}

// Hits gathered per row without branching; turned into marks once, at the end of a run or when
// a deputy list stops it.
struct RowHits {
    std::array<Lanes, kPeriods> asEmployee{};   // by the row's lane i: any deputy period hit
    std::array<Lanes, kLaneVectors> asDeputy{}; // by the row's lane j
};

void MarkSlowPairs(const ReducedRow& a, const ReducedRow& b, int rowA, int rowB, BarMarks& marks) {
    for (int n = 0; n < a.oddCount; ++n) {
        for (int j = 0; j < kPeriods; ++j) MarkSlowPair(a, a.odd[static_cast<std::size_t>(n)] - 1, b, j, rowA, rowB, marks);
    }
    for (int n = 0; n < b.oddCount; ++n) {
        for (int i = 0; i < kPeriods; ++i) {
            if (a.Full(i)) MarkSlowPair(a, i, b, b.odd[static_cast<std::size_t>(n)] - 1, rowA, rowB, marks);
        }
    }
}

// Every overlapping pair of a period of row A and one of row B; the overlap rule is symmetric,
// so the marks are the same either way round.
void CompareRows(const ReducedRow& a, const ReducedRow& b, RowHits& hitsA, RowHits& hitsB) {
    Lanes starts[kLaneVectors];
    Lanes ends[kLaneVectors];
    Lanes earliest[kLaneVectors];
    for (int v = 0; v < kLaneVectors; ++v) {
        starts[v] = LoadLanes(b.laneStart, v);
        ends[v] = LoadLanes(b.laneEnd, v);
        earliest[v] = starts[v] < ends[v] ? starts[v] : ends[v];
    }
    // The four overlap conditions come down to: the same start; or, with the employee's start
    // first, an employee's end not before the deputy's earlier date; or, with the deputy's start
    // first, the employee's earlier date not after the deputy's end.
    for (int i = 0; i < a.lanes; ++i) {
        const std::int32_t s1 = a.laneStart[static_cast<std::size_t>(i)];
        const std::int32_t e1 = a.laneEnd[static_cast<std::size_t>(i)];
        const std::int32_t earliest1 = s1 < e1 ? s1 : e1;
        Lanes any = {};
        for (int v = 0; v < kLaneVectors; ++v) {
            const Lanes deputyFirst = s1 > starts[v];
            const Lanes hit = (s1 == starts[v]) | ~(deputyFirst | (earliest[v] > e1)) |
                              (deputyFirst & ~(earliest1 > ends[v]));
            hitsB.asDeputy[static_cast<std::size_t>(v)] |= hit;
            any |= hit;
        }
        hitsA.asEmployee[static_cast<std::size_t>(i)] |= any;
    }
}

void FlushHits(const ReducedRow& row, int rowNumber, const RowHits& hits, BarMarks& marks) {
    for (int lane = 0; lane < row.lanes; ++lane) {
        const Lanes any = hits.asEmployee[static_cast<std::size_t>(lane)];
        const bool hit = (any[0] | any[1] | any[2] | any[3]) != 0 || hits.asDeputy[lane / 4][lane % 4] != 0;
        if (hit) marks.Mark(rowNumber, row.lanePeriod[static_cast<std::size_t>(lane)]);
    }
}

void MarkRowPair(const ReducedRow& a, const ReducedRow& b, int rowA, int rowB, BarMarks& marks) {
    RowHits hitsA;
    RowHits hitsB;
    CompareRows(a, b, hitsA, hitsB);
    FlushHits(a, rowA, hitsA, marks);
    FlushHits(b, rowB, hitsB, marks);
    if (a.oddCount != 0 || b.oddCount != 0) MarkSlowPairs(a, b, rowA, rowB, marks);
}

void CheckRow(int row) {
    if (row < 0) {
        throw RangeError("Строки " + std::to_string(row) + " в графике нет");
    }
}

// The deputy row a field of row `row`'s list names; the message names the row, the list and,
// when the list holds more, the failing piece.
int DeputyNumber(int row, std::string_view list, std::string_view field) {
    auto where = [&] {
        std::string text = "Список замов сотрудника " + std::to_string(row) + ": " + QuotedForMessage(list) + " —";
        if (field.size() != list.size()) text += " " + QuotedForMessage(field);
        return text;
    };
    int d = 0;
    try {
        d = ToInt(field);
    } catch (const ConversionError&) {
        throw ConversionError(where() + " не номер сотрудника");
    }
    if (d < 0) {
        throw RangeError(where() + " отрицательный номер, такого сотрудника нет");
    }
    return d;
}

}  // namespace

bool BarMarks::InRange(int row, int period) {
    return row >= 1 && row <= kEmployeeRows && period >= 1 && period <= kPeriods;
}

bool BarMarks::IsMarked(int row, int period) const {
    return InRange(row, period) && bits_.test(static_cast<std::size_t>((row - 1) * kPeriods + period - 1));
}

void BarMarks::Mark(int row, int period) {
    if (InRange(row, period)) bits_.set(static_cast<std::size_t>((row - 1) * kPeriods + period - 1));
}

void MarkPairOverlaps(const ScheduleTable& table, int employeeRow, int deputyRow, BarMarks& marks) {
    CheckRow(employeeRow);
    CheckRow(deputyRow);
    ReducedRow employee;
    ReducedRow deputy;
    ReduceRow(table, employeeRow, employee);
    ReduceRow(table, deputyRow, deputy);
    MarkRowPair(employee, deputy, employeeRow, deputyRow, marks);
}

void MarkOverlaps(const ScheduleTable& table, BarMarks& marks) {
    marks.Clear();
    std::array<ReducedRow, kEmployeeRows + 1> rows;  // index 0 unused
    std::array<RowHits, kEmployeeRows + 1> hits{};
    for (int n = 1; n <= kEmployeeRows; ++n) ReduceRow(table, n, rows[static_cast<std::size_t>(n)]);
    auto flushAll = [&] {
        for (int n = 1; n <= kEmployeeRows; ++n) {
            FlushHits(rows[static_cast<std::size_t>(n)], n, hits[static_cast<std::size_t>(n)], marks);
        }
    };
    // A pair of rows gives the same marks in either order: check each pair once.
    std::array<std::array<bool, kEmployeeRows + 1>, kEmployeeRows + 1> checked{};

    try {
        for (int n = 1; n <= kEmployeeRows; ++n) {
            const std::string& list = table.Cell(kDeputiesColumn, n);
            if (list.empty()) continue;
            const ReducedRow& employee = rows[static_cast<std::size_t>(n)];
            // Fields of the list cut at single spaces, walked once; empty ones are skipped.
            std::size_t begin = 0;
            for (int f = 1; f <= kDeputyFieldsRead && begin <= list.size(); ++f) {
                std::size_t end = list.find(' ', begin);
                if (end == std::string::npos) end = list.size();
                const std::string_view field(list.data() + begin, end - begin);
                begin = end + 1;
                if (field.empty()) continue;
                const int d = DeputyNumber(n, list, field);
                if (d >= 1 && d <= kEmployeeRows) {
                    bool& done = checked[static_cast<std::size_t>(n < d ? n : d)][static_cast<std::size_t>(n < d ? d : n)];
                    if (done) continue;
                    done = true;
                    const ReducedRow& deputy = rows[static_cast<std::size_t>(d)];
                    CompareRows(employee, deputy, hits[static_cast<std::size_t>(n)], hits[static_cast<std::size_t>(d)]);
                    if (employee.oddCount != 0 || deputy.oddCount != 0) MarkSlowPairs(employee, deputy, n, d, marks);
                } else {
                    // No employee row: its cells are normally empty, but read them all the same.
                    ReducedRow other;
                    ReduceRow(table, d, other);
                    MarkRowPair(employee, other, n, d, marks);
                }
            }
        }
    } catch (const Error&) {
        flushAll();  // the pairs before the failing field stay marked
        throw;
    }
    flushAll();
}

}  // namespace core
