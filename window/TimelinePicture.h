#pragma once
// The one-year timeline drawn under every row's bars, 734 x 40 pixels: a black frame, and each
// month as a cell of its season's colour that begins where the bars' scale puts its first day
// (DayToPixel), behind a one-pixel black boundary, with the month's short name in black under
// the bars' band, whole, its descenders above the frame's bottom line. Drawn for a screen's
// device pixel ratio, the picture keeps its size in the window's pixels and is sharp on the
// screen: lines and names are drawn at the screen's resolution, not enlarged.
#include <QImage>

namespace window {

// For `devicePixelRatio` (1 for plain pixels): an image of 734 x 40 times the ratio, marked with it.
QImage DrawTimeline(qreal devicePixelRatio);
// For the screens of the running application (their highest ratio).
QImage DrawTimeline();

}  // namespace window
