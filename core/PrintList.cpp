#include "core/PrintList.h"

#include "core/DateText.h"
#include "core/FileBreaks.h"

namespace core {

std::string PrintListText(const ScheduleTable& table) {
    // Room for the whole list at once: a list of names of megabytes is not copied as it grows.
    constexpr std::size_t kDateRoom = 11;  // a slashed date and its ";"
    std::size_t room = 0;
    for (int row = 1; row <= kCarriedRow; ++row) {
        room += table.Cell(kNumberColumn, row).size() + table.Cell(kNameColumn, row).size() + 4 +
                kDateRoom * (kLastColumn - StartColumn(1) + 1);
    }
    std::string list;
    list.reserve(room);
    std::string line;
    for (int row = 1; row <= kCarriedRow; ++row) {
        line.clear();
        // A name read from a file may hold a lone LF; it must not split the list's line. A ";"
        // stays as held, as the list has always carried it.
        AppendWithoutLineBreaks(line, table.Cell(kNumberColumn, row));
        line += kPrintItemEnd;
        AppendWithoutLineBreaks(line, table.Cell(kNameColumn, row));
        line += kPrintItemEnd;
        for (int column = StartColumn(1); column <= kLastColumn; ++column) {
            const std::string& date = table.Cell(column, row);
            if (!date.empty()) {
                line += CompactToSlashed(date);
                line += kPrintItemEnd;
            }
        }
        if (line != kPrintSkippedLine) {
            list += line;
            list += kPrintLineEnd;
        }
    }
    return list;
}

}  // namespace core
