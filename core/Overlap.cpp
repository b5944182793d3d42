#include "core/Overlap.h"

#include <array>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/DateText.h"
#include "core/Errors.h"

namespace core {

namespace {

constexpr int kFullDigits = 8;        // a compact date
constexpr int kPairDigits = 32;       // four dates of eight digits: the only pairs compared
constexpr std::uint8_t kCountCap = kPairDigits + 1;  // more digits than this can never add up to 32
constexpr int kLanes = 16;            // ten periods padded for the vectorised compare
constexpr int kWidestVector = 8;      // lanes of the widest vector used
constexpr std::int32_t kNoPeriod = INT32_MAX;  // a padding lane that overlaps nothing
constexpr std::size_t kPlainDigits = 9;        // a run of digits this short always fits an int

// A date reduced once per run: its digit count and its place in date order.
struct ReducedDate {
    std::uint8_t count;        // digits, capped
    std::uint8_t sortLength;   // only for a count other than eight
    std::array<char, kFullDigits> sortable;  // year, month, day digits; only for a count other than eight
    std::int32_t key;          // yyyymmdd, when count is eight

    // The sortable text: characters 5 to 8, then 3 and 4, then 1 and 2, as many as exist.
    std::string_view Sortable(std::array<char, kFullDigits>& buffer) const {
        if (count != kFullDigits) return {sortable.data(), sortLength};
        std::int32_t rest = key;
        for (int i = kFullDigits - 1; i >= 0; --i, rest /= 10) buffer[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
        return {buffer.data(), buffer.size()};
    }
};

constexpr std::int32_t DigitValue(char c) { return c - '0'; }

ReducedDate Reduce(std::string_view text) {
    ReducedDate date;
    if (text.size() == kFullDigits) {  // the usual compact date: ddmmyyyy -> yyyymmdd
        std::uint64_t word;
        __builtin_memcpy(&word, text.data(), sizeof word);
        constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
        constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
        constexpr std::uint64_t kSixes = 0x0606060606060606ULL;
        // Every byte is 0x30..0x39: its high half is 3, and adding 6 keeps it so.
        if ((word & kHigh) == kZeros && ((word + kSixes) & kHigh) == kZeros) {
            date.count = kFullDigits;
            date.key = ((DigitValue(text[4]) * 10 + DigitValue(text[5])) * 10 + DigitValue(text[6])) * 10 + DigitValue(text[7]);
            date.key = date.key * 100 + DigitValue(text[2]) * 10 + DigitValue(text[3]);
            date.key = date.key * 100 + DigitValue(text[0]) * 10 + DigitValue(text[1]);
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
    date.sortLength = 0;
    date.key = 0;
    const std::size_t held = count < kFullDigits ? count : kFullDigits;
    static constexpr std::array<std::size_t, kFullDigits> kOrder = {4, 5, 6, 7, 2, 3, 0, 1};
    for (std::size_t from : kOrder) {
        if (from < held) date.sortable[date.sortLength++] = digits[from];
    }
    if (count == kFullDigits) {
        for (std::size_t i = 0; i < kFullDigits; ++i) date.key = date.key * 10 + DigitValue(date.sortable[i]);
    }
    return date;
}

template <typename T>
bool Overlaps(const T& s1, const T& e1, const T& s2, const T& e2) {
    return (s1 <= s2 && e1 >= s2) || (s1 <= e2 && e1 >= e2) || (s1 <= s2 && e1 >= e2) || (s1 >= s2 && e1 <= e2);
}

// One row's ten periods, reduced. Periods with two compact dates sit packed in the lanes for the
// fast compare; any other period is kept for the rare pairs whose digits still add up to 32.
// ReduceRow fills every member that is read; nothing is cleared beforehand, as it runs on
// every mouse move of a drag.
struct ReducedRow {
    std::array<ReducedDate, kPeriods> starts;
    std::array<ReducedDate, kPeriods> ends;
    std::array<std::int32_t, kLanes> laneStart;  // all lanes: the unused ones overlap nothing
    std::array<std::int32_t, kLanes> laneEnd;
    std::array<std::uint8_t, kLanes> lanePeriod;  // the first `lanes`
    int lanes = 0;
    std::array<std::uint8_t, kPeriods> odd;      // the first `oddCount`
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
    std::array<std::array<char, kFullDigits>, 4> buffers;
    if (Overlaps(a.starts[ui].Sortable(buffers[0]), a.ends[ui].Sortable(buffers[1]), b.starts[uj].Sortable(buffers[2]),
                 b.ends[uj].Sortable(buffers[3]))) {
        marks.Mark(rowA, i + 1);
        marks.Mark(rowB, j + 1);
    }
}

// Hits gathered per row without branching; turned into marks once, at the end of a run or when
// a deputy list stops it.
struct RowHits {
    std::array<std::array<std::int32_t, kWidestVector>, kPeriods> asEmployee{};  // by lane i, any lane of the partner
    std::array<std::int32_t, kLanes> asDeputy{};                               // by lane j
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

using Lanes4 = std::int32_t __attribute__((vector_size(16)));
using Lanes8 = std::int32_t __attribute__((vector_size(32)));

// Every overlapping pair of a period of row A and one of row B, `Width` of B's periods at a time;
// the overlap rule is symmetric, so the marks are the same either way round.
template <typename Lanes, int Width, int Vectors>
[[gnu::always_inline]] inline void CompareRowsWith(const ReducedRow& a, const ReducedRow& b, RowHits& hitsA,
                                                   RowHits& hitsB) {
    Lanes starts[Vectors];
    Lanes ends[Vectors];
    Lanes earliest[Vectors];
    Lanes hitB[Vectors];
    for (int v = 0; v < Vectors; ++v) {
        __builtin_memcpy(&starts[v], b.laneStart.data() + Width * v, sizeof(Lanes));
        __builtin_memcpy(&ends[v], b.laneEnd.data() + Width * v, sizeof(Lanes));
        __builtin_memcpy(&hitB[v], hitsB.asDeputy.data() + Width * v, sizeof(Lanes));
        earliest[v] = starts[v] < ends[v] ? starts[v] : ends[v];
    }
    // The four overlap conditions come down to: the same start; or, with the employee's start
    // first, an employee's end not before the deputy's earlier date; or, with the deputy's start
    // first, the employee's earlier date not after the deputy's end.
    for (int i = 0; i < a.lanes; ++i) {
        const std::int32_t s1 = a.laneStart[static_cast<std::size_t>(i)];
        const std::int32_t e1 = a.laneEnd[static_cast<std::size_t>(i)];
        const std::int32_t earliest1 = s1 < e1 ? s1 : e1;
        Lanes any;
        __builtin_memcpy(&any, hitsA.asEmployee[static_cast<std::size_t>(i)].data(), sizeof(Lanes));
        for (int v = 0; v < Vectors; ++v) {
            const Lanes deputyFirst = s1 > starts[v];
            const Lanes hit = (s1 == starts[v]) | ~(deputyFirst | (earliest[v] > e1)) |
                              (deputyFirst & ~(earliest1 > ends[v]));
            hitB[v] |= hit;
            any |= hit;
        }
        __builtin_memcpy(hitsA.asEmployee[static_cast<std::size_t>(i)].data(), &any, sizeof(Lanes));
    }
    // Row A may be row B itself: its lane hits were stored above, so merge rather than overwrite.
    for (int v = 0; v < Vectors; ++v) {
        Lanes stored;
        __builtin_memcpy(&stored, hitsB.asDeputy.data() + Width * v, sizeof(Lanes));
        stored |= hitB[v];
        __builtin_memcpy(hitsB.asDeputy.data() + Width * v, &stored, sizeof(Lanes));
    }
}

// Three vectors of four cover the ten periods.
void CompareRowsSse(const ReducedRow& a, const ReducedRow& b, RowHits& hitsA, RowHits& hitsB) {
    CompareRowsWith<Lanes4, 4, 3>(a, b, hitsA, hitsB);
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx2")]] void CompareRowsAvx2(const ReducedRow& a, const ReducedRow& b, RowHits& hitsA, RowHits& hitsB) {
    CompareRowsWith<Lanes8, 8, 2>(a, b, hitsA, hitsB);
}
#endif

void CompareRows(const ReducedRow& a, const ReducedRow& b, RowHits& hitsA, RowHits& hitsB) {
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2) {
        CompareRowsAvx2(a, b, hitsA, hitsB);
        return;
    }
#endif
    CompareRowsSse(a, b, hitsA, hitsB);
}

void FlushHits(const ReducedRow& row, int rowNumber, const RowHits& hits, BarMarks& marks) {
    for (int lane = 0; lane < row.lanes; ++lane) {
        std::int32_t any = hits.asDeputy[static_cast<std::size_t>(lane)];
        for (std::int32_t hit : hits.asEmployee[static_cast<std::size_t>(lane)]) any |= hit;
        if (any != 0) marks.Mark(rowNumber, row.lanePeriod[static_cast<std::size_t>(lane)]);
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
        throw RangeError(ErrorCode::NoSuchRow, {.row = row});
    }
}

// The deputy row a field of row `row`'s list names; the error names the row, the list and,
// when the list holds more, the failing piece.
int DeputyNumber(int row, std::string_view list, std::string_view field) {
    const auto where = [&] {
        return ErrorData{.row = row,
                         .text = std::string(list),
                         .part = field.size() != list.size() ? std::string(field) : std::string()};
    };
    int d = 0;
    try {
        d = ToInt(field);
    } catch (const ConversionError&) {
        throw ConversionError(ErrorCode::DeputyNotANumber, where());
    }
    if (d < 0) {
        throw RangeError(ErrorCode::DeputyNegative, where());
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
                // Plain row numbers are read on the way; anything else goes to the full conversion.
                std::size_t end = begin;
                int d = 0;
                bool plain = true;
                while (end < list.size() && list[end] != ' ') {
                    const auto digit = static_cast<unsigned char>(list[end] - '0');
                    plain = plain && digit <= 9 && end - begin < kPlainDigits;
                    d = plain ? d * 10 + digit : 0;
                    ++end;
                }
                const std::string_view field(list.data() + begin, end - begin);
                begin = end + 1;
                if (field.empty()) continue;
                if (!plain) d = DeputyNumber(n, list, field);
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
