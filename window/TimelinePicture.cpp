#include "window/TimelinePicture.h"

#include <array>
#include <cstddef>
#include <string>

#include <QFont>
#include <QPainter>
#include <QRect>

#include "core/DateText.h"
#include "window/WindowConstants.h"

namespace window {

namespace {

constexpr int kMonths = 12;
constexpr int kFrameLeft = 0;
constexpr int kFrameRight = kTimelineWidth - 1;
constexpr int kInsideTop = 1;
constexpr int kInsideBottom = kTimelineHeight - 2;
// Bars cover picture rows 7 to 27; the names stand below them, never hidden by a bar.
constexpr int kNameTop = 28;
constexpr int kNameBottom = kInsideBottom;
constexpr int kNameGap = 2;  // between a boundary and its month's name
constexpr int kNamePixelSize = 9;
constexpr const char* kNameFamily = "DejaVu Sans";
constexpr QColor kBoundary{0, 0, 0};
constexpr QColor kNameColour{0, 0, 0};
constexpr std::array<const char*, kMonths> kMonthShortNames{"янв", "фев", "мар", "апр", "май", "июн",
                                                            "июл", "авг", "сен", "окт", "ноя", "дек"};

// The picture column of the first day of `month` (1 to 12): the first of the two columns that
// day's bar pixels cover, so a bar starting on the 1st begins exactly on the boundary.
int FirstDayColumn(int month) {
    const std::string date = (month < 10 ? "010" : "01") + std::to_string(month) + "2008";
    return core::DayToPixel(date) - 1;
}

QFont NameFont() {
    QFont font(QString::fromLatin1(kNameFamily));
    font.setPixelSize(kNamePixelSize);
    // Whole pixels only: the picture keeps to its own few colours.
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

}  // namespace

QImage DrawTimeline() {
    QImage image(kTimelineWidth, kTimelineHeight, QImage::Format_RGB32);
    image.fill(kTimelineFrame);
    QPainter painter(&image);
    painter.setFont(NameFont());
    for (int month = 1; month <= kMonths; ++month) {
        // January begins at the frame itself; every later month behind its own boundary.
        const int boundary = month == 1 ? kFrameLeft : FirstDayColumn(month);
        const int cellLast = month == kMonths ? kFrameRight - 1 : FirstDayColumn(month + 1) - 1;
        const QRect cell(QPoint(boundary + 1, kInsideTop), QPoint(cellLast, kInsideBottom));
        painter.fillRect(cell, kMonthColours[static_cast<std::size_t>(month - 1)]);
        if (month > 1) {
            painter.fillRect(QRect(QPoint(boundary, kInsideTop), QPoint(boundary, kInsideBottom)), kBoundary);
        }
        const QRect nameBox(QPoint(boundary + 1 + kNameGap, kNameTop), QPoint(cellLast, kNameBottom));
        painter.setPen(kNameColour);
        painter.setClipRect(nameBox);
        painter.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter,
                         QString::fromUtf8(kMonthShortNames[static_cast<std::size_t>(month - 1)]));
        painter.setClipping(false);
    }
    return image;
}

}  // namespace window
