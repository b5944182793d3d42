#pragma once
// The one-year timeline drawn under every row's bars, 734 x 40 pixels: a black frame, and each
// month as a cell of its season's colour that begins where the bars' scale puts its first day
// (DayToPixel), behind a one-pixel black boundary, with the month's short name in black under
// the bars' band.
#include <QImage>

namespace window {

QImage DrawTimeline();

}  // namespace window
