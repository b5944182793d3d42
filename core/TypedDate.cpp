/*
 * Turns the text left in a date edit into the edit's new text and the period's rewritten entry.
 */
#include "core/TypedDate.h"

#include "core/PeriodEntry.h"

namespace core {

TypedDate ApplyTypedDate(int selected, DateField which, std::string_view typed, std::string_view otherEditText,
                         std::string_view heldText) {
    TypedDate out;
    DateReading reading = ReadDateText(typed);
    out.form = reading.form;
    out.understood = reading.form == DateForm::Date || reading.form == DateForm::Blank;
    if (reading.form == DateForm::Date) {
        out.editText = std::move(reading.slashed);
    } else if (!out.understood) {
        out.editText = heldText;
    }
    // Both views may point into out.editText, so they are taken once it has its final text.
    const std::string_view start = which == DateField::Start ? std::string_view(out.editText) : otherEditText;
    const std::string_view end = which == DateField::End ? std::string_view(out.editText) : otherEditText;
    // `selected` counts from 0, the entry's number from 1.
    out.entry = BuildPeriodEntry(selected + 1, start, end, DaySpan(start, end));
    return out;
}

}  // namespace core
