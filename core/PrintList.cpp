#include "core/PrintList.h"

#include "core/DateText.h"
#include "core/FileBreaks.h"

namespace core {

std::string PrintListText(const ScheduleTable& table) {
    std::string list;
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
