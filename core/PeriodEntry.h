#pragma once
// A period entry: "k dd/mm/yyyy - dd/mm/yyyy [ n ]", the text form of one period in a row's
// period list. Cut at single spaces: field 2 the start, 4 the end, 6 the day count.
#include <string>
#include <string_view>

namespace core {

inline constexpr int kEntryStartField = 2;
inline constexpr int kEntryEndField = 4;
inline constexpr int kEntryDaysField = 6;

std::string BuildPeriodEntry(int period, std::string_view start, std::string_view end, int days);
// Same, into `out`, reusing its storage (the drag path runs on every mouse move).
void BuildPeriodEntry(std::string& out, int period, std::string_view start, std::string_view end, int days);

// What a row's start and end edits show for an entry: its start and end fields.
struct EditTexts {
    std::string_view start;
    std::string_view end;
};
EditTexts EditTextsOf(std::string_view entry);

std::string_view EntryStart(std::string_view entry);
std::string_view EntryEnd(std::string_view entry);
std::string_view EntryDays(std::string_view entry);

// The entry of a period list as it is built, before anything is loaded: "1" .. "10".
std::string InitialPeriodEntry(int period);

}  // namespace core
