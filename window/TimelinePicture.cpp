#include "window/TimelinePicture.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <string>

#include <QCoreApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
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

QFont NameFont(qreal devicePixelRatio) {
    QFont font(QString::fromLatin1(kNameFamily));
    font.setPixelSize(kNamePixelSize);
    // In plain pixels, whole pixels only: the picture keeps to its own few colours. A finer
    // screen gets smooth letters.
    if (devicePixelRatio <= 1.0) {
        font.setStyleStrategy(QFont::NoAntialias);
    }
    return font;
}

// Where the names' baseline stands: as low as lets the deepest descender («р», «ф», «д») end a
// row above the frame's bottom line, so that it never runs into the line, the tallest letter
// staying below the bars' band.
qreal NameBaseline(const QFontMetricsF& metrics) {
    QString all;
    for (const char* name : kMonthShortNames) {
        all += QString::fromUtf8(name);
    }
    const QRectF ink = metrics.tightBoundingRect(all);
    return std::floor(std::max(kNameBottom - ink.bottom(), kNameTop - ink.top()));
}

}  // namespace

QImage DrawTimeline() {
    return DrawTimeline(
        qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? qGuiApp->devicePixelRatio() : 1.0);
}

QImage DrawTimeline(qreal devicePixelRatio) {
    const qreal ratio = devicePixelRatio > 0 ? devicePixelRatio : 1.0;
    QImage image(QSize(static_cast<int>(std::ceil(kTimelineWidth * ratio)),
                       static_cast<int>(std::ceil(kTimelineHeight * ratio))),
                 QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(kTimelineFrame);
    QPainter painter(&image);
    painter.setFont(NameFont(ratio));
    const qreal baseline = NameBaseline(QFontMetricsF(painter.font(), &image));
    for (int month = 1; month <= kMonths; ++month) {
        // January begins at the frame itself; every later month behind its own boundary.
        const int boundary = month == 1 ? kFrameLeft : FirstDayColumn(month);
        const int cellLast = month == kMonths ? kFrameRight - 1 : FirstDayColumn(month + 1) - 1;
        const QRect cell(QPoint(boundary + 1, kInsideTop), QPoint(cellLast, kInsideBottom));
        painter.fillRect(cell, kMonthColours[static_cast<std::size_t>(month - 1)]);
        if (month > 1) {
            painter.fillRect(QRect(QPoint(boundary, kInsideTop), QPoint(boundary, kInsideBottom)), kBoundary);
        }
        // The name keeps to its cell's width and to the rows below the bars' band.
        const QRect nameBox(QPoint(boundary + 1 + kNameGap, kNameTop), QPoint(cellLast, kNameBottom));
        painter.setPen(kNameColour);
        painter.setClipRect(nameBox);
        painter.drawText(QPointF(nameBox.left(), baseline),
                         QString::fromUtf8(kMonthShortNames[static_cast<std::size_t>(month - 1)]));
        painter.setClipping(false);
    }
    return image;
}

}  // namespace window
