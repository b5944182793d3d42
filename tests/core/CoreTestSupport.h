#pragma once
// Small helpers and printers shared by the core tests.
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>

#include "core/BarDrag.h"
#include "core/Overlap.h"
#include "core/Plan.h"
#include "core/PlanFile.h"
#include "core/RowDisplay.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"

namespace coretest {

// A schedule file line: the given fields, padded with empty ones to 25, each followed by ";".
inline std::string FileLine(std::initializer_list<std::string_view> fields) {
    std::string line;
    int count = 0;
    for (const std::string_view field : fields) {
        line.append(field);
        line.push_back(';');
        ++count;
    }
    for (; count < core::kFieldsPerLine; ++count) {
        line.push_back(';');
    }
    return line;
}

// The texts of a test's table taken as they stand (the tests write UTF-8 or ASCII into it).
inline std::string AsWritten(std::string_view text) { return std::string(text); }
inline const core::PlanCodec kAsWritten{&AsWritten, &AsWritten};

// The plan a table written by a test holds, as the file code reads a table.
inline core::Plan PlanOf(const core::ScheduleTable& table) { return core::PlanOf(table, kAsWritten); }
// And the table a plan holds, back.
inline core::ScheduleTable TableOf(const core::Plan& plan) { return core::TableOf(plan, kAsWritten); }

inline void SetPeriod(core::ScheduleTable& table, int row, int period, std::string_view start, std::string_view end) {
    table.SetCell(core::StartColumn(period), row, start);
    table.SetCell(core::EndColumn(period), row, end);
}

// Marked bars as "(row,period)" pairs in order, so a failed comparison shows the difference.
inline std::string MarksText(const core::BarMarks& marks) {
    std::string text;
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        for (int period = 1; period <= core::kPeriods; ++period) {
            if (marks.IsMarked(row, period)) {
                text += "(" + std::to_string(row) + "," + std::to_string(period) + ")";
            }
        }
    }
    return text.empty() ? "none" : text;
}

// Bytes as printable text: control and non-ASCII bytes as \xNN.
inline std::string Escaped(std::string_view bytes) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string text;
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && byte != '\\') {
            text.push_back(c);
        } else {
            text += "\\x";
            text.push_back(kHex[byte >> 4]);
            text.push_back(kHex[byte & 0xF]);
        }
    }
    return text;
}

}  // namespace coretest

namespace core {

inline void PrintTo(const BarMarks& marks, std::ostream* os) { *os << coretest::MarksText(marks); }

inline void PrintTo(const BarPlace& bar, std::ostream* os) {
    *os << (bar.visible ? "shown" : "hidden") << " left " << bar.left << " width " << bar.width;
}

inline void PrintTo(const LoadedPeriod& period, std::ostream* os) {
    *os << "\"" << period.entry << "\" days " << period.days << " left " << period.barLeft << " width "
        << period.barWidth;
}

inline void PrintTo(const BarPosition& position, std::ostream* os) {
    *os << "start \"" << position.start << "\" end \"" << position.end << "\" entry \"" << position.entry << "\"";
}

}  // namespace core
