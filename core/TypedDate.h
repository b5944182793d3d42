#pragma once
// Applying a date typed into a row's start or end edit once the edit is left (or Enter is
// pressed): the counterpart of a drag's ApplyBarPosition.
#include <string>
#include <string_view>

namespace core {

enum class DateField { Start, End };

struct TypedDate {
    std::string editText;  // what the left edit shows now: a slashed date or the empty text
    std::string entry;     // the rewritten entry of the selected period
    bool understood = true;  // false when a text other than blanks was read as no date and emptied
};

// The selected period (index `selected`) after `which` edit was left holding `typed`; the other
// edit's text takes part exactly as it stands. The typed text is read by ReadTypedDate.
TypedDate ApplyTypedDate(int selected, DateField which, std::string_view typed, std::string_view otherEditText);

}  // namespace core
