#include "core/Overlap.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <string>
#include <string_view>
#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "core/Calendar.h"
#include "core/DateText.h"
#include "core/Errors.h"

namespace core {

namespace {

constexpr int kFullDigits = 8;                       // a compact date
constexpr int kPairDigits = 32;                      // four dates of eight digits: the only pairs compared
constexpr std::uint8_t kCountCap = kPairDigits + 1;  // more digits than this can never add up to 32
constexpr int kLanes = 16;                           // ten periods padded for the vectorised compare
constexpr std::int32_t kNoPeriod = INT32_MAX;        // a padding lane that overlaps nothing
constexpr std::size_t kPlainDigits = 9;              // a run of digits this short always fits an int

// A date reduced once per run: its digit count and its place in date order.
struct ReducedDate {
    std::uint8_t count;                      // digits, capped
    bool real;                               // a day of the calendar; only for a count of eight
    std::uint8_t sortLength;                 // only for a count other than eight
    std::array<char, kFullDigits> sortable;  // year, month, day digits; only for a count other than eight
    std::int32_t key;                        // yyyymmdd, when count is eight

    // The sortable text: characters 5 to 8, then 3 and 4, then 1 and 2, as many as exist.
    std::string_view Sortable(std::array<char, kFullDigits>& buffer) const {
        if (count != kFullDigits) {
            return {sortable.data(), sortLength};
        }
        std::int32_t rest = key;
        for (int i = kFullDigits - 1; i >= 0; --i, rest /= 10) {
            buffer[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
        }
        return {buffer.data(), buffer.size()};
    }
};

constexpr std::int32_t DigitValue(char c) { return c - '0'; }

constexpr int kSafeDays = 28;  // every month has this many days

// Whether a date of eight digits names a day of the calendar, as RealDateOf says; most days of
// the year pass the first test.
[[gnu::always_inline]] inline bool IsRealDay(std::int32_t year, std::int32_t month, std::int32_t day) {
    if (static_cast<std::uint32_t>(month - 1) < 12U && static_cast<std::uint32_t>(day - 1) < kSafeDays) {
        return year >= kFirstCalendarYear;
    }
    if (static_cast<std::uint32_t>(month - 1) >= 12U || day < 1 || year < kFirstCalendarYear) {
        return false;
    }
    return static_cast<unsigned>(day) <=
           static_cast<unsigned>(
               (std::chrono::year(year) / std::chrono::month(static_cast<unsigned>(month)) / std::chrono::last).day());
}

// A compact date of eight ASCII digits, ddmmyyyy, as the number yyyymmdd.
[[gnu::always_inline]] inline bool ReduceCompact(std::string_view text, std::int32_t& key, bool& real) {
    if (text.size() != kFullDigits) {
        return false;
    }
    std::uint64_t word;
    __builtin_memcpy(&word, text.data(), sizeof word);
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
    constexpr std::uint64_t kZeros = 0x3030303030303030ULL;
    constexpr std::uint64_t kSixes = 0x0606060606060606ULL;
    // Every byte is 0x30..0x39: its high half is 3, and adding 6 keeps it so.
    if ((word & kHigh) != kZeros || ((word + kSixes) & kHigh) != kZeros) {
        return false;
    }
    // The bytes read as a little-endian word: each pair of digits becomes one number 0..99.
    const std::uint64_t digits = word - kZeros;
    const std::uint64_t pairs = (digits * 10 + (digits >> 8)) & 0x000000FF000000FFULL;
    const std::uint64_t pairs2 = ((digits >> 16) * 10 + (digits >> 24)) & 0x000000FF000000FFULL;
    const auto day = static_cast<std::int32_t>(pairs & 0xFF);
    const auto century = static_cast<std::int32_t>(pairs >> 32);
    const auto month = static_cast<std::int32_t>(pairs2 & 0xFF);
    const auto yearInCentury = static_cast<std::int32_t>(pairs2 >> 32);
    key = century * 1000000 + yearInCentury * 10000 + month * 100 + day;
    real = IsRealDay(century * 100 + yearInCentury, month, day);
    return true;
}

// Any other text: its digits, counted and put in date order.
[[gnu::noinline]] void ReduceOther(std::string_view text, ReducedDate& date) {
    std::array<char, kFullDigits> digits{};
    std::size_t count = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (count < kFullDigits) {
                digits[count] = c;
            }
            if (++count == kCountCap) {
                break;
            }
        }
    }
    date.count = static_cast<std::uint8_t>(count);
    date.sortLength = 0;
    date.key = 0;
    const std::size_t held = count < kFullDigits ? count : kFullDigits;
    static constexpr std::array<std::size_t, kFullDigits> kOrder = {4, 5, 6, 7, 2, 3, 0, 1};
    for (std::size_t from : kOrder) {
        if (from < held) {
            date.sortable[date.sortLength++] = digits[from];
        }
    }
    date.real = false;
    if (count == kFullDigits) {
        for (std::size_t i = 0; i < kFullDigits; ++i) {
            date.key = date.key * 10 + DigitValue(date.sortable[i]);
        }
        date.real = IsRealDay(date.key / 10000, date.key / 100 % 100, date.key % 100);
    }
}

[[gnu::always_inline]] inline void ReduceDate(std::string_view text, ReducedDate& date) {
    if (ReduceCompact(text, date.key, date.real)) {
        date.count = kFullDigits;
    } else {
        ReduceOther(text, date);
    }
}

template <typename T>
bool Overlaps(const T& s1, const T& e1, const T& s2, const T& e2) {
    return (s1 <= s2 && e1 >= s2) || (s1 <= e2 && e1 >= e2) || (s1 <= s2 && e1 >= e2) || (s1 >= s2 && e1 <= e2);
}

// One row's ten periods, reduced. A period of no days (an end before its start, or dates that
// count 0) takes no part: no vacation, no conflict. Periods with two compact dates sit packed in
// the lanes for the fast compare; any other period is kept for the rare pairs whose digits
// still add up to 32. ReduceRow fills every member that is read; nothing is cleared
// beforehand, as it runs on every mouse move of a drag.
struct ReducedRow {
    std::array<ReducedDate, kPeriods> starts;
    std::array<ReducedDate, kPeriods> ends;
    std::array<std::int32_t, kLanes> laneStart;  // all lanes: the unused ones overlap nothing
    std::array<std::int32_t, kLanes> laneEnd;
    std::array<std::uint8_t, kLanes> lanePeriod;  // the first `lanes`
    int lanes = 0;
    std::array<std::uint8_t, kPeriods> odd;  // the first `oddCount`
    int oddCount = 0;
    std::uint16_t live = 0;  // bit k - 1: period k has days and takes part
    bool ordered = true;     // no full period in the lanes starts after its end

    bool Live(int i) const { return (live >> i & 1U) != 0; }
    int Digits(int i) const {
        return starts[static_cast<std::size_t>(i)].count + ends[static_cast<std::size_t>(i)].count;
    }
    bool Full(int i) const {
        return starts[static_cast<std::size_t>(i)].count == kFullDigits &&
               ends[static_cast<std::size_t>(i)].count == kFullDigits;
    }
};

void ReduceRow(const ScheduleTable& table, int row, ReducedRow& out) {
    out.lanes = 0;
    out.oddCount = 0;
    out.live = 0;
    out.ordered = true;
    for (int k = 1; k <= kPeriods; ++k) {
        const auto i = static_cast<std::size_t>(k - 1);
        const std::string& start = table.Cell(StartColumn(k), row);
        const std::string& end = table.Cell(EndColumn(k), row);
        ReduceDate(start, out.starts[i]);
        ReduceDate(end, out.ends[i]);
        if (out.Digits(k - 1) > kPairDigits) {
            continue;  // never compared
        }
        // Two days of the calendar count 0 exactly when the end comes first.
        const bool noDays = out.Full(k - 1) && out.starts[i].real && out.ends[i].real
                                ? out.ends[i].key < out.starts[i].key
                                : DaySpan(start, end) == 0;
        if (noDays) {
            continue;
        }
        out.live = static_cast<std::uint16_t>(out.live | 1U << (k - 1));
        if (out.Full(k - 1)) {
            const auto lane = static_cast<std::size_t>(out.lanes++);
            out.laneStart[lane] = out.starts[i].key;
            out.laneEnd[lane] = out.ends[i].key;
            out.lanePeriod[lane] = static_cast<std::uint8_t>(k);
            out.ordered = out.ordered && out.starts[i].key <= out.ends[i].key;
        } else {
            out.odd[static_cast<std::size_t>(out.oddCount++)] = static_cast<std::uint8_t>(k);
        }
    }
    for (auto lane = static_cast<std::size_t>(out.lanes); lane < kLanes; ++lane) {
        out.laneStart[lane] = kNoPeriod;
        out.laneEnd[lane] = kNoPeriod;
    }
}

using PeriodMask = std::uint16_t;  // bit k - 1 stands for period k
using PeriodMasks = std::array<PeriodMask, kPeriods>;

// Which periods of two rows overlap: for each period of A, the periods of B it overlaps, and the
// other way round.
struct PairMasks {
    PeriodMasks a;
    PeriodMasks b;
};

void AddSlowPair(const ReducedRow& a, int i, const ReducedRow& b, int j, PairMasks& masks) {
    if (!a.Live(i) || !b.Live(j) || a.Digits(i) + b.Digits(j) != kPairDigits) {
        return;
    }
    const auto ui = static_cast<std::size_t>(i);
    const auto uj = static_cast<std::size_t>(j);
    std::array<std::array<char, kFullDigits>, 4> buffers;
    if (Overlaps(a.starts[ui].Sortable(buffers[0]), a.ends[ui].Sortable(buffers[1]), b.starts[uj].Sortable(buffers[2]),
                 b.ends[uj].Sortable(buffers[3]))) {
        masks.a[ui] = static_cast<PeriodMask>(masks.a[ui] | 1U << j);
        masks.b[uj] = static_cast<PeriodMask>(masks.b[uj] | 1U << i);
    }
}

void AddSlowPairs(const ReducedRow& a, const ReducedRow& b, PairMasks& masks) {
    for (int n = 0; n < a.oddCount; ++n) {
        for (int j = 0; j < kPeriods; ++j) {
            AddSlowPair(a, a.odd[static_cast<std::size_t>(n)] - 1, b, j, masks);
        }
    }
    for (int n = 0; n < b.oddCount; ++n) {
        for (int i = 0; i < kPeriods; ++i) {
            if (a.Full(i)) {
                AddSlowPair(a, i, b, b.odd[static_cast<std::size_t>(n)] - 1, masks);
            }
        }
    }
}

// Lane hits of one comparison: for each lane of A the lanes of B it overlaps, and back.
struct LaneMasks {
    std::array<std::int32_t, kLanes> a;
    std::array<std::int32_t, kLanes> b;
};

using Lanes4 = std::int32_t __attribute__((vector_size(16)));
using Lanes8 = std::int32_t __attribute__((vector_size(32)));

// Bit l set where lane l is all ones.
#if defined(__x86_64__) || defined(__i386__)
[[gnu::always_inline]] inline std::int32_t LaneBits(Lanes4 hit) {
    return _mm_movemask_ps(reinterpret_cast<__m128>(hit));
}
// By reference: a 32-byte vector passed by value from code built without AVX changes the ABI.
[[gnu::target("avx2")]] inline std::int32_t LaneBits(const Lanes8& hit) {
    return _mm256_movemask_ps(reinterpret_cast<__m256>(hit));
}
#else
[[gnu::always_inline]] inline std::int32_t LaneBits(Lanes4 hit) {
    std::int32_t bits = 0;
    for (int l = 0; l < 4; ++l) {
        bits |= (hit[l] & 1) << l;
    }
    return bits;
}
#endif

// Every overlapping pair of a full period of row A and one of row B, `Width` of B's periods at a
// time: bit j of A's lane i and bit i of B's lane j tell that lanes i and j overlap.
template <typename Lanes, int Width, int Vectors>
[[gnu::always_inline]] inline void CompareRowsWith(const ReducedRow& a, const ReducedRow& b, LaneMasks& out) {
    Lanes starts[Vectors];
    Lanes ends[Vectors];
    Lanes earliest[Vectors];
    Lanes hitsB[Vectors];
    for (int v = 0; v < Vectors; ++v) {
        __builtin_memcpy(&starts[v], b.laneStart.data() + Width * v, sizeof(Lanes));
        __builtin_memcpy(&ends[v], b.laneEnd.data() + Width * v, sizeof(Lanes));
        earliest[v] = starts[v] < ends[v] ? starts[v] : ends[v];
        hitsB[v] = Lanes{};
    }
    // The four overlap conditions come down to: the same start; or, with the employee's start
    // first, an employee's end not before the deputy's earlier date; or, with the deputy's start
    // first, the employee's earlier date not after the deputy's end.
    for (int i = 0; i < a.lanes; ++i) {
        const std::int32_t s1 = a.laneStart[static_cast<std::size_t>(i)];
        const std::int32_t e1 = a.laneEnd[static_cast<std::size_t>(i)];
        const std::int32_t earliest1 = s1 < e1 ? s1 : e1;
        const std::int32_t bit = 1 << i;
        std::int32_t mask = 0;
        for (int v = 0; v < Vectors; ++v) {
            const Lanes deputyFirst = s1 > starts[v];
            const Lanes hit =
                (s1 == starts[v]) | ~(deputyFirst | (earliest[v] > e1)) | (deputyFirst & ~(earliest1 > ends[v]));
            hitsB[v] |= hit & bit;
            mask |= LaneBits(hit) << (Width * v);
        }
        out.a[static_cast<std::size_t>(i)] = mask;
    }
    for (int v = 0; v < Vectors; ++v) {
        __builtin_memcpy(out.b.data() + Width * v, &hitsB[v], sizeof(Lanes));
    }
}

// The same when no period of either row starts after its end: then the four conditions say
// that the periods share a day, which takes two compares. Padding lanes start after every end.
template <typename Lanes, int Width, int Vectors>
[[gnu::always_inline]] inline void CompareOrderedRowsWith(const ReducedRow& a, const ReducedRow& b, LaneMasks& out) {
    Lanes starts[Vectors];
    Lanes ends[Vectors];
    Lanes hitsB[Vectors];
    for (int v = 0; v < Vectors; ++v) {
        __builtin_memcpy(&starts[v], b.laneStart.data() + Width * v, sizeof(Lanes));
        __builtin_memcpy(&ends[v], b.laneEnd.data() + Width * v, sizeof(Lanes));
        hitsB[v] = Lanes{};
    }
    for (int i = 0; i < a.lanes; ++i) {
        const std::int32_t s1 = a.laneStart[static_cast<std::size_t>(i)];
        const std::int32_t e1 = a.laneEnd[static_cast<std::size_t>(i)];
        const std::int32_t bit = 1 << i;
        std::int32_t misses = 0;
        for (int v = 0; v < Vectors; ++v) {
            const Lanes miss = (s1 > ends[v]) | (starts[v] > e1);
            hitsB[v] |= ~miss & bit;
            misses |= LaneBits(miss) << (Width * v);
        }
        out.a[static_cast<std::size_t>(i)] = ~misses & ((1 << (Width * Vectors)) - 1);  // padding lanes always miss
    }
    for (int v = 0; v < Vectors; ++v) {
        __builtin_memcpy(out.b.data() + Width * v, &hitsB[v], sizeof(Lanes));
    }
}

// Three vectors of four cover the ten periods.
void CompareRowsSse(const ReducedRow& a, const ReducedRow& b, LaneMasks& out) {
    if (a.ordered && b.ordered) {
        CompareOrderedRowsWith<Lanes4, 4, 3>(a, b, out);
    } else {
        CompareRowsWith<Lanes4, 4, 3>(a, b, out);
    }
}

#if defined(__x86_64__) || defined(__i386__)
[[gnu::target("avx2")]] void CompareRowsAvx2(const ReducedRow& a, const ReducedRow& b, LaneMasks& out) {
    if (a.ordered && b.ordered) {
        CompareOrderedRowsWith<Lanes8, 8, 2>(a, b, out);
    } else {
        CompareRowsWith<Lanes8, 8, 2>(a, b, out);
    }
}
#endif

bool narrowVectors = false;

// Lane bits are period bits when every period of the row has both dates.
PeriodMask LanesToPeriods(std::int32_t laneBits, const ReducedRow& row) {
    if (row.lanes == kPeriods) {
        return static_cast<PeriodMask>(laneBits);
    }
    PeriodMask periods = 0;
    for (auto bits = static_cast<std::uint32_t>(laneBits); bits != 0; bits &= bits - 1) {
        periods = static_cast<PeriodMask>(periods |
                                          1U << (row.lanePeriod[static_cast<std::size_t>(__builtin_ctz(bits))] - 1));
    }
    return periods;
}

// Every overlapping pair of a period of row A and one of row B. The overlap rule is symmetric,
// so one comparison serves both rows.
void CompareRows(const ReducedRow& a, const ReducedRow& b, PairMasks& masks) {
    LaneMasks lanes;
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2 && !narrowVectors) {
        CompareRowsAvx2(a, b, lanes);
    } else {
        CompareRowsSse(a, b, lanes);
    }
#else
    CompareRowsSse(a, b, lanes);
#endif
    if (a.lanes == kPeriods && b.lanes == kPeriods) {
        for (std::size_t i = 0; i < kPeriods; ++i) {
            masks.a[i] = static_cast<PeriodMask>(lanes.a[i]);
            masks.b[i] = static_cast<PeriodMask>(lanes.b[i]);
        }
    } else {
        masks.a.fill(0);
        masks.b.fill(0);
        for (int i = 0; i < a.lanes; ++i) {
            masks.a[a.lanePeriod[static_cast<std::size_t>(i)] - 1U] =
                LanesToPeriods(lanes.a[static_cast<std::size_t>(i)], b);
        }
        for (int j = 0; j < b.lanes; ++j) {
            masks.b[b.lanePeriod[static_cast<std::size_t>(j)] - 1U] =
                LanesToPeriods(lanes.b[static_cast<std::size_t>(j)], a);
        }
    }
    if (a.oddCount != 0 || b.oddCount != 0) {
        AddSlowPairs(a, b, masks);
    }
}

void MarkRow(int row, const PeriodMasks& masks, BarMarks& marks) {
    for (int k = 1; k <= kPeriods; ++k) {
        if (masks[static_cast<std::size_t>(k - 1)] != 0) {
            marks.Mark(row, k);
        }
    }
}

void CheckRow(int row) {
    if (row < 0) {
        throw RangeError(ErrorCode::NoSuchRow, {.row = row});
    }
}

}  // namespace

// One run of the check. The deputy lists are read first, into the set of row pairs to compare;
// each pair of rows is then compared once, however the lists name it, and the overlaps are kept
// per row, period and other row, which gives the marks and the pairs in order.
class OverlapRun {
public:
    explicit OverlapRun(const ScheduleTable& table) : table_(table) {}

    void Run(OverlapResult& result) { Run(result.marks_, &result); }

    void Run(BarMarks& marks, OverlapResult* result) {
        marks.Clear();
        for (int n = 1; n <= kEmployeeRows; ++n) {
            ReduceRow(table_, n, rows_[static_cast<std::size_t>(n)]);
        }
        ReadLists();
        Finish(marks, result);
    }

private:
    // A row named by a list that is no employee row (0, or past 20): only the naming row's side counts.
    struct Stranger {
        int row;
        PeriodMasks masks;  // the naming row's periods
    };
    static constexpr int kMaxStrangers = kDeputyFieldsRead;  // per naming row
    // The most pairs one row can give: every period against every period of every other row, both ways.
    static constexpr std::size_t kMostRowPairs = std::size_t{kPeriods} * (kEmployeeRows + kMaxStrangers) * kPeriods * 2;

    using RowBits = std::uint32_t;  // bit d stands for row d, 1..20
    static_assert(kEmployeeRows < 32);

    // A list that is no list of numbers names nobody; every other row keeps its conflicts.
    void ReadLists() {
        for (int n = 1; n <= kEmployeeRows; ++n) {
            names_[static_cast<std::size_t>(n)] = 0;
            strangerCount_[static_cast<std::size_t>(n)] = 0;
        }
        for (int n = 1; n <= kEmployeeRows; ++n) {
            const std::string& list = table_.Cell(kDeputiesColumn, n);
            if (list.empty()) {
                continue;
            }
            // Plain row numbers are read on the way; a list with anything else is read in full.
            std::array<int, kDeputyFieldsRead> strangers;
            int strangerCount = 0;
            RowBits named = 0;
            bool plain = true;
            std::size_t begin = 0;
            for (int f = 1; f <= kDeputyFieldsRead && begin <= list.size() && plain; ++f) {
                std::size_t end = begin;
                int d = 0;
                while (end < list.size() && list[end] != kDeputySeparator) {
                    const auto digit = static_cast<unsigned char>(list[end] - '0');
                    plain = plain && digit <= 9 && end - begin < kPlainDigits;
                    d = plain ? d * 10 + digit : 0;
                    ++end;
                }
                const bool empty = end == begin;
                begin = end + 1;
                if (!plain || empty) {
                    continue;
                }
                if (d >= 1 && d <= kEmployeeRows) {
                    named |= RowBits{1} << d;
                } else {
                    strangers[static_cast<std::size_t>(strangerCount++)] = d;
                }
            }
            if (!plain) {
                const DeputyList read = ReadDeputyList(list);
                if (!read.readable) {
                    continue;
                }
                named = 0;
                strangerCount = 0;
                for (int i = 0; i < read.count; ++i) {
                    const int d = read.numbers[static_cast<std::size_t>(i)];
                    if (d >= 1 && d <= kEmployeeRows) {
                        named |= RowBits{1} << d;
                    } else {
                        strangers[static_cast<std::size_t>(strangerCount++)] = d;
                    }
                }
            }
            names_[static_cast<std::size_t>(n)] = named;
            for (int i = 0; i < strangerCount; ++i) {
                AddStranger(n, strangers[static_cast<std::size_t>(i)]);
            }
        }
    }

    // Kept in row order, each row once; its cells are normally empty, but read them all the same.
    void AddStranger(int n, int d) {
        auto& strangers = strangers_[static_cast<std::size_t>(n)];
        int& count = strangerCount_[static_cast<std::size_t>(n)];
        int at = 0;
        while (at < count && strangers[static_cast<std::size_t>(at)].row < d) {
            ++at;
        }
        if (at < count && strangers[static_cast<std::size_t>(at)].row == d) {
            return;
        }
        for (int i = count; i > at; --i) {
            strangers[static_cast<std::size_t>(i)] = strangers[static_cast<std::size_t>(i - 1)];
        }
        ReducedRow other;
        ReduceRow(table_, d, other);
        PairMasks masks;
        CompareRows(rows_[static_cast<std::size_t>(n)], other, masks);
        strangers[static_cast<std::size_t>(at)] = Stranger{d, masks.a};
        ++count;
    }

    void Finish(BarMarks& marks, OverlapResult* result) {
        Compare();
        for (int n = 1; n <= kEmployeeRows; ++n) {
            const auto un = static_cast<std::size_t>(n);
            for (int k = 1; k <= kPeriods; ++k) {
                if (others_[un][static_cast<std::size_t>(k - 1)] != 0) {
                    marks.Mark(n, k);
                }
            }
            for (int s = 0; s < strangerCount_[un]; ++s) {
                MarkRow(n, strangers_[un][static_cast<std::size_t>(s)].masks, marks);
            }
        }
        if (result != nullptr) {
            ListPairs(result->pairs_);
        }
    }

    // Each pair of rows of which at least one names the other, once. The usual pair, two rows of
    // ten ordered compact periods, is compared right here with the widest vectors at hand.
    void Compare() {
        for (auto& row : others_) {
            row.fill(0);
        }
#if defined(__x86_64__) || defined(__i386__)
        static const bool avx2 = __builtin_cpu_supports("avx2");
        if (avx2 && !narrowVectors) {
            CompareAllAvx2();
            return;
        }
#endif
        CompareAllWith<Lanes4, 4, 3>();
    }

#if defined(__x86_64__) || defined(__i386__)
    [[gnu::target("avx2")]] void CompareAllAvx2() { CompareAllWith<Lanes8, 8, 2>(); }
#endif

    template <typename Lanes, int Width, int Vectors>
    [[gnu::always_inline]] void CompareAllWith() {
        for (int a = 1; a <= kEmployeeRows; ++a) {
            const auto ua = static_cast<std::size_t>(a);
            const ReducedRow& rowA = rows_[ua];
            for (int b = a; b <= kEmployeeRows; ++b) {
                const auto ub = static_cast<std::size_t>(b);
                if (((names_[ua] >> b) & 1U) == 0 && ((names_[ub] >> a) & 1U) == 0) {
                    continue;
                }
                const ReducedRow& rowB = rows_[ub];
                PairMasks masks;
                if (rowA.lanes == kPeriods && rowB.lanes == kPeriods && rowA.ordered && rowB.ordered) {
                    LaneMasks lanes;
                    CompareOrderedRowsWith<Lanes, Width, Vectors>(rowA, rowB, lanes);
                    for (std::size_t i = 0; i < kPeriods; ++i) {
                        masks.a[i] = static_cast<PeriodMask>(lanes.a[i]);
                        masks.b[i] = static_cast<PeriodMask>(lanes.b[i]);
                    }
                } else {
                    CompareRows(rowA, rowB, masks);
                }
                if (a == b) {
                    for (std::size_t i = 0; i < kPeriods; ++i) {
                        masks.a[i] = static_cast<PeriodMask>(masks.a[i] | masks.b[i]);
                    }
                }
                Keep(a, b, masks.a);
                if (a != b) {
                    Keep(b, a, masks.b);
                }
            }
        }
    }

    [[gnu::always_inline]] void Keep(int row, int other, const PeriodMasks& masks) {
        const auto ur = static_cast<std::size_t>(row);
        for (std::size_t i = 0; i < kPeriods; ++i) {
            overlaps_[ur][i][static_cast<std::size_t>(other)] = masks[i];
            others_[ur][i] |= static_cast<RowBits>(masks[i] != 0) << other;
        }
    }

    // Writes the pairs of one bar with one other row; `pair` holds the bar and the other row.
    static OverlapPair* AddPairs(OverlapPair* out, OverlapPair pair, PeriodMask mask, bool deputy, bool namesThis) {
        if (deputy && namesThis) {
            for (unsigned bits = mask; bits != 0; bits &= bits - 1) {
                pair.otherPeriod = __builtin_ctz(bits) + 1;
                pair.way = OverlapWay::OtherIsDeputy;
                *out++ = pair;
                pair.way = OverlapWay::OtherNamesThisRow;
                *out++ = pair;
            }
            return out;
        }
        pair.way = deputy ? OverlapWay::OtherIsDeputy : OverlapWay::OtherNamesThisRow;
        for (unsigned bits = mask; bits != 0; bits &= bits - 1) {
            pair.otherPeriod = __builtin_ctz(bits) + 1;
            *out++ = pair;
        }
        return out;
    }

    // Room for a row's pairs is made before the row is listed; the result's storage leaves it unset.
    template <typename Pairs>
    void ListPairs(Pairs& pairs) const {
        std::size_t count = 0;
        for (int n = 1; n <= kEmployeeRows; ++n) {
            const auto un = static_cast<std::size_t>(n);
            if (pairs.size() < count + kMostRowPairs) {
                pairs.resize(count + kMostRowPairs);
            }
            OverlapPair* const first = pairs.data() + count;
            OverlapPair* out = first;
            const auto& strangers = strangers_[un];
            const int strangerCount = strangerCount_[un];
            for (int k = 1; k <= kPeriods; ++k) {
                const auto uk = static_cast<std::size_t>(k - 1);
                OverlapPair pair{n, k, 0, 0, OverlapWay::OtherIsDeputy};
                int s = 0;
                for (; s < strangerCount && strangers[static_cast<std::size_t>(s)].row < 1; ++s) {
                    pair.otherRow = strangers[static_cast<std::size_t>(s)].row;
                    out = AddPairs(out, pair, strangers[static_cast<std::size_t>(s)].masks[uk], true, false);
                }
                for (RowBits bits = others_[un][uk]; bits != 0; bits &= bits - 1) {
                    const int d = __builtin_ctz(bits);
                    const auto ud = static_cast<std::size_t>(d);
                    pair.otherRow = d;
                    out = AddPairs(out, pair, overlaps_[un][uk][ud], ((names_[un] >> d) & 1U) != 0,
                                   ((names_[ud] >> n) & 1U) != 0);
                }
                for (; s < strangerCount; ++s) {
                    pair.otherRow = strangers[static_cast<std::size_t>(s)].row;
                    out = AddPairs(out, pair, strangers[static_cast<std::size_t>(s)].masks[uk], true, false);
                }
            }
            count += static_cast<std::size_t>(out - first);
        }
        pairs.resize(count);
    }

    const ScheduleTable& table_;
    std::array<ReducedRow, kEmployeeRows + 1> rows_;  // index 0 unused
    std::array<RowBits, kEmployeeRows + 1> names_;    // the rows each row's list names
    // For row n and period k, the other rows with an overlapping period, and which of theirs.
    std::array<std::array<RowBits, kPeriods>, kEmployeeRows + 1> others_;
    std::array<std::array<std::array<PeriodMask, kEmployeeRows + 1>, kPeriods>, kEmployeeRows + 1> overlaps_;
    std::array<std::array<Stranger, kMaxStrangers>, kEmployeeRows + 1> strangers_;
    std::array<int, kEmployeeRows + 1> strangerCount_;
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
    CheckRow(employeeRow);
    CheckRow(deputyRow);
    ReducedRow employee;
    ReducedRow deputy;
    ReduceRow(table, employeeRow, employee);
    ReduceRow(table, deputyRow, deputy);
    PairMasks masks;
    CompareRows(employee, deputy, masks);
    MarkRow(employeeRow, masks.a, marks);
    MarkRow(deputyRow, masks.b, marks);
}

void UseNarrowVectors(bool narrow) { narrowVectors = narrow; }

void MarkOverlaps(const ScheduleTable& table, BarMarks& marks) { OverlapRun(table).Run(marks, nullptr); }

void MarkOverlaps(const ScheduleTable& table, OverlapResult& result) { OverlapRun(table).Run(result); }

std::span<const OverlapPair> OverlapResult::PairsOf(int row, int period) const {
    const auto [first, last] =
        std::equal_range(pairs_.begin(), pairs_.end(), OverlapPair{row, period, 0, 0, OverlapWay::OtherIsDeputy},
                         [](const OverlapPair& x, const OverlapPair& y) {
                             return x.row != y.row ? x.row < y.row : x.period < y.period;
                         });
    return {pairs_.data() + (first - pairs_.begin()), static_cast<std::size_t>(last - first)};
}

}  // namespace core
