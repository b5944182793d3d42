/*
 * Takes a row's entries as the source and brings the table's date cells, the bars and the total in
 * line with them, one period at a time. The caller's layout is updated in place, so what a hidden
 * bar held before survives the call.
 */
#include "core/RowDisplay.h"

#include "core/BarGeometry.h"
#include "core/DateText.h"
#include "core/PeriodEntry.h"

namespace core {

namespace {

// Stores only the digits of `text`, reusing the cell's storage.
void StoreDigits(ScheduleTable& table, int column, int row, std::string_view text) {
    // Room for far more than a date's eight digits, so the usual case needs no temporary string.
    char digits[64];
    std::size_t count = 0;
    bool fits = true;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            if (count == sizeof digits) {
                fits = false;
                break;
            }
            digits[count++] = c;
        }
    }
    if (fits) {
        table.SetCell(column, row, std::string_view(digits, count));
    } else {
        // The buffer holds only the first 64 digits here, so the whole text is gone through again.
        table.SetCell(column, row, DigitsOnly(text));
    }
}

}  // namespace

void RefreshRow(ScheduleTable& table, int row, const PeriodEntries& entries, RowLayout& out) {
    out.total = 0;
    for (int k = 1; k <= kPeriods; ++k) {
        const std::string& entry = entries[static_cast<std::size_t>(k - 1)];
        const std::string_view start = EntryStart(entry);
        const std::string_view end = EntryEnd(entry);
        StoreDigits(table, StartColumn(k), row, start);
        StoreDigits(table, EndColumn(k), row, end);
        BarPlace& bar = out.bars[static_cast<std::size_t>(k - 1)];
        const int days = DaySpan(start, end);
        bar.visible = days > 0;
        // Only periods with days count: spans of 5, 0 and 3 days give a total of 8, and the second
        // bar is hidden with its place untouched.
        if (days > 0) {
            out.total += days;
            const BarSpan span = BarSpanOf(start, days);
            bar.left = span.left;
            bar.width = span.width;
        }
    }
}

}  // namespace core
