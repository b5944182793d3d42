// The employees grid's round trip: a table is shown in the grid, the grid's edited cells are
// taken back, the table is written as temp.st and read back into itself, as closing the grid
// does. What comes back, cell by cell (rows 1..21, columns 1..25):
//  - column 1 is the row's number, column 25 is empty;
//  - deputy lists and names (columns 2, 3) are what the grid cell holds when it was edited,
//    else what the table held; the carried column 4 is what the table held;
//  - a date cell (columns 5..24) taken from the grid is the grid cell's date: three runs of
//    1-2, 1-2 and 4 digits are day, month and year, each filled to its width (1.9.2027 comes
//    back as 01092027); any other text comes back as its digits; a date cell not taken keeps
//    what the table held. Untouched, a date of exactly eight digits shows as them, any other
//    shows empty;
//  - rows 1..20 then pass through the file: ";" becomes ",", CR, LF and Ctrl+Z a space in
//    columns 1..4, and dates keep only their digits. Row 21 is written but never read back.
// So a table with a number in column 1, nothing in column 25, no ";", CR, LF or Ctrl+Z in its
// texts and dates of exactly eight digits or nothing comes back unchanged when every cell is
// taken back untouched.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "core/EmployeesGrid.h"
#include "core/PlanFile.h"
#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"
#include "fuzz/FuzzSupport.h"

namespace {

// The fuzzer's bytes taken as they stand: the grid's mapping never looks at their code page.
std::string AsIs(std::string_view text) { return std::string(text); }
const core::PlanCodec kAsIs{&AsIs, &AsIs};

constexpr int kFirstDateColumn = 5;
constexpr int kLastDateColumn = 24;
constexpr std::size_t kLongestText = 24;

[[noreturn]] void FailAt(const char* what, int column, int row) {
    fuzzing::FailAt("fuzz_employees_roundtrip", what, column, row);
}

std::string Digits(const std::string& text) {
    std::string out;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            out += c;
        }
    }
    return out;
}

// What a date typed into the grid is stored as.
std::string StoredDate(const std::string& text) {
    std::vector<std::string> runs;
    std::string run;
    for (const char c : text + ' ') {
        if (c >= '0' && c <= '9') {
            run += c;
        } else if (!run.empty()) {
            runs.push_back(run);
            run.clear();
        }
    }
    if (runs.size() == 3 && runs[0].size() <= 2 && runs[1].size() <= 2 && runs[2].size() == 4) {
        const auto filled = [](const std::string& part) { return part.size() == 1 ? "0" + part : part; };
        return filled(runs[0]) + filled(runs[1]) + runs[2];
    }
    return Digits(text);
}

// What a text column gives back through a file: the writer's stand-ins.
std::string ThroughFile(const std::string& text) {
    std::string out = text;
    for (char& c : out) {
        if (c == ';') {
            c = ',';
        } else if (c == '\r' || c == '\n' || c == '\x1a' || c == '\0') {
            c = ' ';
        }
    }
    return out;
}

// A text a clean table may hold: no ";", CR, LF, Ctrl+Z or NUL.
std::string CleanText(FuzzedDataProvider& in) {
    std::string text = in.ConsumeRandomLengthString(kLongestText);
    std::erase_if(text, [](char c) { return c == ';' || c == '\r' || c == '\n' || c == '\x1a' || c == '\0'; });
    return text;
}

std::string EightDigits(FuzzedDataProvider& in) {
    std::string text;
    for (int i = 0; i < 8; ++i) {
        text += static_cast<char>('0' + in.ConsumeIntegralInRange(0, 9));
    }
    return text;
}

// Any date text: eight digits among other characters, too few or too many digits, or anything.
std::string AnyDate(FuzzedDataProvider& in) {
    switch (in.ConsumeIntegralInRange(0, 3)) {
    case 0: {
        std::string digits = EightDigits(in);
        digits.insert(2, "/");
        digits.insert(5, in.ConsumeBool() ? "." : "/");
        return digits;
    }
    case 1:
        return EightDigits(in).substr(0, in.ConsumeIntegralInRange<std::size_t>(0, 8)) +
               in.ConsumeRandomLengthString(4);
    default:
        return in.ConsumeRandomLengthString(kLongestText);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const bool clean = in.ConsumeBool();
    const bool allTaken = in.ConsumeBool();

    core::ScheduleTable original;
    for (int row = 1; row <= core::kRowCount; ++row) {
        if (clean) {
            original.SetCell(core::kNumberColumn, row, std::to_string(row));
        }
        if (in.ConsumeIntegralInRange(0, 3) == 0) {
            continue;  // a row of no employee
        }
        if (clean) {
            for (int column = core::kDeputiesColumn; column <= core::kCarriedColumn; ++column) {
                original.SetCell(column, row, CleanText(in));
            }
            for (int column = kFirstDateColumn; column <= kLastDateColumn; ++column) {
                if (in.ConsumeBool()) {
                    original.SetCell(column, row, EightDigits(in));
                }
            }
        } else {
            for (int column = core::kNumberColumn; column <= core::kCarriedColumn; ++column) {
                original.SetCell(column, row, in.ConsumeRandomLengthString(kLongestText));
            }
            for (int column = kFirstDateColumn; column <= core::kLastColumn; ++column) {
                if (in.ConsumeBool()) {
                    original.SetCell(column, row, AnyDate(in));
                }
            }
        }
    }

    // The grid as the user leaves it: every cell, or some, marked edited; in an unclean table
    // some edited cells get a new text.
    core::Plan plan = core::PlanOf(original, kAsIs);
    const core::EmployeesGrid shown = core::FillEmployeesGrid(plan);
    core::EmployeesGrid grid = shown;
    core::EditedCells edited;
    for (int row = 1; row <= core::kGridRows; ++row) {
        for (int column = 1; column <= core::kGridColumns; ++column) {
            if (!allTaken && !in.ConsumeBool()) {
                continue;
            }
            edited.Mark(column, row);
            if (!clean && in.ConsumeIntegralInRange(0, 7) == 0) {
                grid.Cell(column, row) =
                    core::IsGridDateColumn(column) ? AnyDate(in) : in.ConsumeRandomLengthString(kLongestText);
            }
        }
    }

    core::TakeEmployeesGrid(grid, edited, plan);
    core::ScheduleTable table = core::TableOf(plan, kAsIs);
    core::LoadSchedule(table, core::SplitScheduleLines(core::SaveSchedule(table)));

    for (int row = 1; row <= core::kRowCount; ++row) {
        const bool readBack = row <= core::kEmployeeRows;
        for (int column = 1; column <= core::kLastColumn; ++column) {
            const std::string& held = original.Cell(column, row);
            std::string expected;
            if (column == core::kNumberColumn) {
                expected = std::to_string(row);
            } else if (column == core::kDeputiesColumn || column == core::kNameColumn) {
                const int gridColumn =
                    column == core::kDeputiesColumn ? core::kGridDeputiesColumn : core::kGridNameColumn;
                expected = edited.IsEdited(gridColumn, row) ? grid.Cell(gridColumn, row) : held;
            } else if (column == core::kCarriedColumn) {
                expected = held;
            } else if (column <= kLastDateColumn) {
                const int gridColumn = column - core::kTableToGridDateShift;
                if (edited.IsEdited(gridColumn, row)) {
                    expected = StoredDate(grid.Cell(gridColumn, row));
                    // Untouched, the grid shows a date of eight digits and nothing else.
                    const std::string heldDigits = Digits(held);
                    if (grid.Cell(gridColumn, row) == shown.Cell(gridColumn, row) &&
                        Digits(grid.Cell(gridColumn, row)) != (heldDigits.size() == 8 ? heldDigits : std::string())) {
                        FailAt("the grid did not show the date's eight digits, or showed more", column, row);
                    }
                } else {
                    expected = held;
                }
            }  // column 25 is emptied
            if (readBack) {
                expected = column <= core::kCarriedColumn ? ThroughFile(expected) : Digits(expected);
            }
            if (table.Cell(column, row) != expected) {
                FailAt("not the cell the round trip keeps", column, row);
            }
        }
    }
    if (clean && allTaken && !(table == original)) {
        fuzzing::Fail("fuzz_employees_roundtrip", "a clean table taken back whole came back changed");
    }
    return 0;
}
