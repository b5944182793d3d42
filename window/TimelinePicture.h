#pragma once
// The one-year timeline drawn under every row's bars: a black frame, black month borders and
// twelve coloured month cells, 734 x 40 pixels.
#include <QImage>

namespace window {

QImage DrawTimeline();

}  // namespace window
