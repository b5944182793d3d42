#pragma once
// Applying a date typed into a row's start or end edit once the edit is left (or Enter is
// pressed): the counterpart of a drag's ApplyBarPosition.
#include <string>
#include <string_view>

#include "core/DateText.h"

namespace core {

enum class DateField { Start, End };

struct TypedDate {
    std::string editText;  // what the left edit shows now: a slashed date or the empty text
    std::string entry;     // the rewritten entry of the selected period
    // Date: read; Blank: emptied by the user; NotADate and NoSuchDate: the date the field had is
    // kept, worth telling the user why (the edit's hint differs: not understood, or no day of the
    // calendar).
    DateForm form = DateForm::Blank;
    bool understood = true;  // form is Date or Blank
};

// The selected period (index `selected`) after `which` edit was left holding `typed`; the other
// edit's text takes part exactly as it stands. The typed text is read by ReadDateText. A typo
// never costs a date: a text that names no day of the calendar leaves the field with `heldText`,
// the date it showed before; only an edit emptied on purpose clears it.
TypedDate ApplyTypedDate(int selected, DateField which, std::string_view typed, std::string_view otherEditText,
                         std::string_view heldText);

}  // namespace core
