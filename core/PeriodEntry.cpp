/*
 * Writes a period as its list item and cuts the item's fields back out. The two sides depend on
 * each other: the readers find a field by counting single spaces, so the spacing written here must
 * not change alone.
 */
#include "core/PeriodEntry.h"

#include <charconv>

#include "core/DateText.h"

namespace core {

namespace {

void AppendNumber(std::string& out, int value) {
    // An int of 32 bits takes at most 11 characters with its sign, so the number fits and the
    // error code needs no check.
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace

void BuildPeriodEntry(std::string& out, int period, std::string_view start, std::string_view end, int days) {
    // `out` is emptied first, so `start` and `end` must not point into it.
    out.clear();
    AppendNumber(out, period);
    out += ' ';
    out += start;
    out += " - ";
    out += end;
    out += " [ ";
    AppendNumber(out, days);
    out += " ]";
}

std::string BuildPeriodEntry(int period, std::string_view start, std::string_view end, int days) {
    std::string out;
    BuildPeriodEntry(out, period, start, end, days);
    return out;
}

std::string_view EntryStart(std::string_view entry) { return FieldAt(entry, ' ', kEntryStartField); }
std::string_view EntryEnd(std::string_view entry) { return FieldAt(entry, ' ', kEntryEndField); }
std::string_view EntryDays(std::string_view entry) { return FieldAt(entry, ' ', kEntryDaysField); }

EditTexts EditTextsOf(std::string_view entry) { return {EntryStart(entry), EntryEnd(entry)}; }

std::string InitialPeriodEntry(int period) { return std::to_string(period); }

}  // namespace core
