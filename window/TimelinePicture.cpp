#include "window/TimelinePicture.h"

#include <cstddef>

#include "window/WindowConstants.h"

namespace window {

QImage DrawTimeline() {
    QImage image(kTimelineWidth, kTimelineHeight, QImage::Format_RGB32);
    image.fill(kTimelineFrame);
    // Month cells fill the rows inside the frame, between their black border columns.
    for (std::size_t month = 0; month < kMonthColours.size(); ++month) {
        const QRgb colour = kMonthColours[month].rgb();
        const int first = kTimelineBlackColumns[month] + 1;
        const int last = kTimelineBlackColumns[month + 1] - 1;
        for (int y = 1; y < kTimelineHeight - 1; ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int x = first; x <= last; ++x) {
                line[x] = colour;
            }
        }
    }
    return image;
}

}  // namespace window
