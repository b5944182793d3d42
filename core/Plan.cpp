/*
 * Builds periods in their different states, reads deputy lists into row numbers and gives a
 * period's list item as text. A period carries two pairs of dates, those held and those the list
 * shows. Making one sets either both pairs or only the held one, and the later steps return a
 * changed copy, leaving the period they start from as it was.
 */
#include "core/Plan.h"

#include <utility>

#include "core/Calendar.h"
#include "core/DateText.h"
#include "core/DeputyList.h"
#include "core/PeriodEntry.h"

namespace core {

namespace {
constexpr std::size_t kCountDigits = 9;  // a count the list could show; more is no count at all
}  // namespace

Period Period::Read(std::string start, std::string end) {
    Period period;
    // The shown texts and the day count are taken before `start` and `end` are moved away below.
    period.shownStart_ = CompactToSlashed(start);
    period.shownEnd_ = CompactToSlashed(end);
    period.shownDays_ = DaySpan(start, end);
    period.start_ = std::move(start);
    period.end_ = std::move(end);
    return period;
}

Period Period::Shown(std::string shownStart, std::string shownEnd, int days) {
    Period period;
    period.start_ = DigitsOnly(shownStart);
    period.end_ = DigitsOnly(shownEnd);
    period.shownStart_ = std::move(shownStart);
    period.shownEnd_ = std::move(shownEnd);
    period.shownDays_ = days;
    return period;
}

// With no day count set, PeriodEntryText gives such a period as its number alone.
Period Period::Held(std::string start, std::string end) {
    Period period;
    period.start_ = std::move(start);
    period.end_ = std::move(end);
    return period;
}

Period Period::WithHeld(std::string start, std::string end) const {
    Period period = *this;
    period.start_ = std::move(start);
    period.end_ = std::move(end);
    return period;
}

Period Period::Listed(std::string entry) const {
    Period period = *this;
    period.shownStart_.assign(EntryStart(entry));
    period.shownEnd_.assign(EntryEnd(entry));
    const std::string days = DigitsOnly(EntryDays(entry));
    period.shownDays_.reset();
    // Nine digits at most fit an int, so stoi cannot throw. An item without a count, such as "3",
    // or with a longer one leaves the period without a day count.
    if (!days.empty() && days.size() <= kCountDigits) {
        period.shownDays_ = std::stoi(days);
    }
    // Moved last, because the fields above are cut from `entry`.
    period.listed_ = std::move(entry);
    return period;
}

// A shown 01/02/2024 becomes the held 01022024; a listed item stays in place.
Period Period::Rebuilt() const {
    Period period = *this;
    period.start_ = DigitsOnly(shownStart_);
    period.end_ = DigitsOnly(shownEnd_);
    return period;
}

std::optional<std::chrono::year_month_day> Period::StartDay() const { return RealDateOf(start_); }

std::optional<std::chrono::year_month_day> Period::EndDay() const { return RealDateOf(end_); }

int Period::HeldDays() const { return DaySpan(start_, end_); }

Deputies::Deputies(std::string text) : text_(std::move(text)) {
    // Reads the member, as the parameter has been moved from. An unreadable list keeps its text
    // and bad field but no numbers.
    const DeputyList list = ReadDeputyList(text_);
    if (!list.readable) {
        badField_.assign(list.badField);
        return;
    }
    numbers_.assign(list.numbers.begin(), list.numbers.begin() + list.count);
}

const Employee& Plan::Nobody() {
    static const Employee kNobody;
    return kNobody;
}

std::string PeriodEntryText(int period, const Period& shown) {
    // An item put in from outside wins over the shown dates, even when a count is set.
    if (shown.ListedEntry()) {
        return *shown.ListedEntry();
    }
    if (!shown.ShownDays()) {
        return InitialPeriodEntry(period);
    }
    return BuildPeriodEntry(period, shown.ShownStart(), shown.ShownEnd(), *shown.ShownDays());
}

}  // namespace core
