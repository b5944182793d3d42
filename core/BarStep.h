#pragma once
// Moving a period's bar by whole days from the keyboard.
#include <string_view>

namespace core {

// The left that a bar of `width`, now at `left`, takes when its period starting on `start` moves
// by `days` calendar days (negative: earlier). A real start moves to the day that many days away,
// placed where the timeline places that day; any other start moves by the days' pixels. The
// period stays in its start's year and the bar on the timeline: a move past either end stops
// there, as a drag stops at the timeline's ends.
int SteppedBarLeft(std::string_view start, int days, int left, int width);

}  // namespace core
