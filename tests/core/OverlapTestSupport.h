#pragma once
// What the overlap tests share: random tables for holding the check against its plain model
// (fuzz/OverlapModel.h), and printers of its pairs and outcomes.
#include <cstdio>
#include <random>
#include <span>
#include <string>
#include <utility>

#include "core/Overlap.h"
#include "core/ScheduleTable.h"
#include "fuzz/OverlapModel.h"
#include "tests/core/CoreTestSupport.h"

namespace coretest {

// The pairs behind the marks: which bar marked which, and which way the two rows are linked.
inline std::string PairsText(std::span<const core::OverlapPair> pairs) {
    std::string text;
    for (const core::OverlapPair& p : pairs) {
        text += "(" + std::to_string(p.row) + "," + std::to_string(p.period) +
                (p.way == core::OverlapWay::OtherIsDeputy ? " deputy " : " named by ") + std::to_string(p.otherRow) +
                "," + std::to_string(p.otherPeriod) + ")";
    }
    return text.empty() ? "none" : text;
}

inline std::string OutcomeText(const fuzzing::OverlapOutcome& o) {
    static constexpr const char* kFailures[] = {"no error", "ConversionError", "RangeError"};
    return std::string(kFailures[static_cast<int>(o.failure)]) + " code " + std::to_string(static_cast<int>(o.code)) +
           " row " + std::to_string(o.row) + " list \"" + Escaped(o.list) + "\" part \"" + Escaped(o.part) + "\"";
}

// Random tables: dates in every form the rule meets, odd bytes among them, lists with bad fields
// now and then, rows whose periods all run forwards (compared the faster way) beside rows in any
// order, and periods in the rows a list may name that hold no employee (0, 21 and one past the
// table).
class RandomOverlapTables {
public:
    static constexpr int kBeyondRow = 25;

    explicit RandomOverlapTables(unsigned seed) : random_(seed) {}

    core::ScheduleTable Next() {
        core::ScheduleTable table;
        for (int row = 1; row <= core::kEmployeeRows; ++row) {
            if (Pick(3) != 0) {
                table.SetCell(core::kDeputiesColumn, row, Deputies());
            }
            SetPeriods(table, row);
        }
        for (const int row : {0, core::kCarriedRow, kBeyondRow}) {
            if (Pick(4) == 0) {
                SetPeriods(table, row);
            }
        }
        return table;
    }

private:
    int Pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

    std::string Odd() {
        std::string text(static_cast<std::size_t>(Pick(12)), ' ');
        for (char& c : text) {
            c = static_cast<char>(Pick(3) == 0 ? '0' + Pick(10) : Pick(256));
        }
        return text;
    }

    std::string Date() {
        char text[40];
        const int day = 1 + Pick(31);
        const int month = 1 + Pick(12);
        const int year = 2008 + Pick(2);
        switch (Pick(15)) {
        case 0:
            return "";
        case 1:
            return "-";
        case 2:
            return Odd();
        case 3:
            std::snprintf(text, sizeof text, "%02d.%02d.%04d", day, month, year);
            return text;
        case 4:
            std::snprintf(text, sizeof text, "%02d/%02d/%04d", day, month, year);
            return text;
        case 5:
            std::snprintf(text, sizeof text, "%d%02d%04d", day, month, year);
            return text;  // often 7 digits
        case 6:
            std::snprintf(text, sizeof text, "%02d%02d%05d", day, month, year);
            return text;  // 9 digits
        case 7:
            std::snprintf(text, sizeof text, "%02d%02d%04d%02d%02d%04d", day, month, year, day, month, year);
            return text;
        default:
            std::snprintf(text, sizeof text, "%02d%02d%04d", day, month, year);
            return text;
        }
    }

    void SetPeriods(core::ScheduleTable& table, int row) {
        namespace model = fuzzing::overlapmodel;
        const int periods = Pick(core::kPeriods + 1);
        const bool forwards = Pick(2) == 0;
        for (int k = 1; k <= periods; ++k) {
            std::string start = Date();
            std::string end = Date();
            if (forwards && model::Sortable(model::Digits(end)) < model::Sortable(model::Digits(start))) {
                std::swap(start, end);
            }
            SetPeriod(table, row, k, start, end);
        }
    }

    // Mostly a few fields, now and then more than are read; single and double spaces, a leading
    // or trailing one, and once in a while a field that stops the check.
    std::string Deputies() {
        std::string list;
        const int count = Pick(4) == 0 ? Pick(24) : Pick(5);
        for (int i = 0; i < count; ++i) {
            const int kind = Pick(300);
            if (kind == 0) {
                list += "x";
            } else if (kind == 1) {
                list += "-1";
            } else if (kind == 2) {
                list += "2,3";
            } else if (kind < 6) {
                list += "-0";
            } else if (kind < 11) {
                list += "+" + std::to_string(Pick(core::kCarriedRow + 1));
            } else if (kind < 16) {
                list += std::to_string(kBeyondRow);
            } else {
                list += std::to_string(Pick(core::kCarriedRow + 1));
            }
            list += Pick(6) == 0 ? "  " : " ";
        }
        if (Pick(5) == 0) {
            list = " " + list;
        }
        if (!list.empty() && Pick(2) == 0) {
            list.pop_back();
        }
        return list;
    }

    std::mt19937 random_;
};

}  // namespace coretest
