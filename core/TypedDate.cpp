#include "core/TypedDate.h"

#include "core/DateText.h"
#include "core/PeriodEntry.h"

namespace core {

TypedDate ApplyTypedDate(int selected, DateField which, std::string_view typed, std::string_view otherEditText) {
    TypedDate out;
    out.editText = ReadTypedDate(typed);
    out.understood = !out.editText.empty() || typed.find_first_not_of(" \t") == std::string_view::npos;
    const std::string_view start = which == DateField::Start ? std::string_view(out.editText) : otherEditText;
    const std::string_view end = which == DateField::End ? std::string_view(out.editText) : otherEditText;
    out.entry = BuildPeriodEntry(selected + 1, start, end, DaySpan(start, end));
    return out;
}

}  // namespace core
