#pragma once
// The deputy overlap check written straight from its rule, slow and plain, for the fuzz target
// and the unit tests to hold core::MarkOverlaps against. It uses nothing of the core but the
// table and the result types and a period's day count (core::DaySpan, tested on its own): its
// own digits, fields, numbers and comparison.
//
// The rule: each row n of 1..20 with a deputy list; the list's fields are cut at single spaces,
// the first kDeputyFieldsRead of them read and empty ones skipped; every field must be an
// integer (sign allowed) that fits an int and is not negative, or the list names nobody and the
// check goes on with the next row. Any other number d names row d (0 and rows past 20 name no
// employee, their cells are read all the same). A period of 0 days takes no part. Periods i of
// n and j of d are compared when the digits of the four date cells add up to 32: each date as
// its year, month and day digits (characters 5-8, 3-4, 1-2 of its digits, as many as exist),
// compared as text by the four conditions. An overlapping pair marks both bars (rows 1..20
// only) and gives the pair (n, i, d, j) "deputy" and, when d is an employee row, (d, j, n, i)
// "named by". The check never fails.
#include <algorithm>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "core/DateText.h"
#include "core/Errors.h"
#include "core/Overlap.h"
#include "core/ScheduleTable.h"

namespace fuzzing {

enum class OverlapFailure { None, Conversion, Range };

// How a run ended: the error's kind and the data it carries.
struct OverlapOutcome {
    OverlapFailure failure = OverlapFailure::None;
    core::ErrorCode code = core::ErrorCode::Message;
    int row = 0;
    std::string list;  // the whole deputy list
    std::string part;  // the failing field, when the list holds more than it
    bool operator==(const OverlapOutcome&) const = default;
};

struct OverlapModelResult {
    OverlapOutcome outcome;
    core::BarMarks marks;
    std::vector<core::OverlapPair> pairs;  // sorted, each once
};

namespace overlapmodel {

inline std::string Digits(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits += c;
        }
    }
    return digits;
}

inline std::string Sortable(const std::string& digits) {
    auto piece = [&](std::size_t from, std::size_t count) {
        return from < digits.size() ? digits.substr(from, count) : std::string();
    };
    return piece(4, 4) + piece(2, 2) + piece(0, 2);
}

inline bool Overlap(const std::string& s1, const std::string& e1, const std::string& s2, const std::string& e2) {
    return (s1 <= s2 && e1 >= s2) || (s1 <= e2 && e1 >= e2) || (s1 <= s2 && e1 >= e2) || (s1 >= s2 && e1 <= e2);
}

inline std::optional<int> Integer(const std::string& text) {
    std::size_t at = 0;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    if (at == text.size()) {
        return std::nullopt;
    }
    long long value = 0;
    for (; at < text.size(); ++at) {
        if (text[at] < '0' || text[at] > '9') {
            return std::nullopt;
        }
        value = value * 10 + (text[at] - '0');
        if (value > 2147483648LL) {
            return std::nullopt;
        }
    }
    value = negative ? -value : value;
    if (value > 2147483647LL) {
        return std::nullopt;
    }
    return static_cast<int>(value);
}

// The fields of " " + list + " " between one space and the next.
inline std::vector<std::string> Fields(const std::string& list) {
    std::vector<std::string> fields;
    const std::string padded = " " + list + " ";
    std::size_t space = 0;
    for (std::size_t p = 1; p < padded.size(); ++p) {
        if (padded[p] == ' ') {
            fields.push_back(padded.substr(space + 1, p - space - 1));
            space = p;
        }
    }
    return fields;
}

// A period with days: no vacation, no conflict.
inline bool HasDays(const core::ScheduleTable& table, int row, int period) {
    return core::DaySpan(table.Cell(core::StartColumn(period), row), table.Cell(core::EndColumn(period), row)) > 0;
}

inline void AddPairs(const core::ScheduleTable& table, int n, int d, OverlapModelResult& out) {
    for (int i = 1; i <= core::kPeriods; ++i) {
        for (int j = 1; j <= core::kPeriods; ++j) {
            if (!HasDays(table, n, i) || !HasDays(table, d, j)) {
                continue;
            }
            const std::string s1 = Digits(table.Cell(core::StartColumn(i), n));
            const std::string e1 = Digits(table.Cell(core::EndColumn(i), n));
            const std::string s2 = Digits(table.Cell(core::StartColumn(j), d));
            const std::string e2 = Digits(table.Cell(core::EndColumn(j), d));
            if (s1.size() + e1.size() + s2.size() + e2.size() != 32) {
                continue;
            }
            if (!Overlap(Sortable(s1), Sortable(e1), Sortable(s2), Sortable(e2))) {
                continue;
            }
            out.marks.Mark(n, i);
            out.marks.Mark(d, j);
            out.pairs.push_back({n, i, d, j, core::OverlapWay::OtherIsDeputy});
            if (d >= 1 && d <= core::kEmployeeRows) {
                out.pairs.push_back({d, j, n, i, core::OverlapWay::OtherNamesThisRow});
            }
        }
    }
}

}  // namespace overlapmodel

inline OverlapModelResult ModelOverlaps(const core::ScheduleTable& table) {
    using namespace overlapmodel;
    OverlapModelResult out;
    for (int n = 1; n <= core::kEmployeeRows; ++n) {
        const std::string list = table.Cell(core::kDeputiesColumn, n);
        const std::vector<std::string> fields = Fields(list);
        std::vector<int> deputies;
        bool readable = true;
        for (std::size_t f = 0; f < fields.size() && f < static_cast<std::size_t>(core::kDeputyFieldsRead); ++f) {
            if (fields[f].empty()) {
                continue;
            }
            const std::optional<int> d = Integer(fields[f]);
            readable = readable && d && *d >= 0;
            if (readable) {
                deputies.push_back(*d);
            }
        }
        if (!readable) {
            continue;
        }
        for (const int d : deputies) {
            AddPairs(table, n, d, out);
        }
    }
    auto key = [](const core::OverlapPair& p) { return std::tuple(p.row, p.period, p.otherRow, p.otherPeriod, p.way); };
    std::sort(out.pairs.begin(), out.pairs.end(), [&](const auto& x, const auto& y) { return key(x) < key(y); });
    out.pairs.erase(std::unique(out.pairs.begin(), out.pairs.end()), out.pairs.end());
    return out;
}

// Runs the check itself, into marks alone or marks and pairs, and tells how it ended.
template <class Result>
OverlapOutcome RunOverlapCheck(const core::ScheduleTable& table, Result& result) {
    try {
        core::MarkOverlaps(table, result);
    } catch (const core::ConversionError& e) {
        return {OverlapFailure::Conversion, e.Code(), e.Data().row, e.Data().text, e.Data().part};
    } catch (const core::RangeError& e) {
        return {OverlapFailure::Range, e.Code(), e.Data().row, e.Data().text, e.Data().part};
    }
    return {};
}

inline bool SamePairs(std::span<const core::OverlapPair> a, std::span<const core::OverlapPair> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

}  // namespace fuzzing
