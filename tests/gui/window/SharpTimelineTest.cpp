// The timeline at any scale: drawn for the screen's device pixel ratio, not enlarged; its size
// in the window's pixels, its colours and lines where they stand at ratio 1, and every month's
// name whole, descenders included. The window tests run once more with QT_SCALE_FACTOR=2,
// where the window's own picture is checked at ratio 2.
#include <algorithm>
#include <set>
#include <utility>

#include <QFont>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "tests/gui/window/WindowTestFixture.h"
#include "window/TimelinePicture.h"

namespace window_test {
// Named: the window tests are compiled together, and their own names must not meet.
namespace sharp_timeline {
namespace {

constexpr int kWidth = 734;
constexpr int kHeight = 40;
// Day d of 2008 covers picture columns 2d - 1 and 2d; month m's cell lies between boundaries.
constexpr int kBoundaries[] = {0, 63, 121, 183, 243, 305, 365, 427, 489, 549, 611, 671, 733};
const char* const kNames[] = {"янв", "фев", "мар", "апр", "май", "июн", "июл", "авг", "сен", "окт", "ноя", "дек"};

using Ink = std::set<std::pair<int, int>>;

// The points of `ink` moved so that its leftmost and topmost point are at 0.
Ink FromTopLeft(const Ink& ink) {
    int left = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    for (const auto& [x, y] : ink) {
        left = std::min(left, x);
        top = std::min(top, y);
    }
    Ink moved;
    for (const auto& [x, y] : ink) {
        moved.emplace(x - left, y - top);
    }
    return moved;
}

// A month's name drawn alone with room all around, as the picture's font draws it.
Ink FreeName(const QString& name, qreal ratio) {
    QImage image(QSize(120, 80) * ratio, QImage::Format_RGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(9);
    if (ratio <= 1.0) {
        font.setStyleStrategy(QFont::NoAntialias);
    }
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(20, 40), name);
    painter.end();
    Ink ink;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != QColor(Qt::white).rgb()) {
                ink.emplace(x, y);
            }
        }
    }
    return FromTopLeft(ink);
}

// The device pixels of month `month`'s name in the picture: everything of its cell below the
// bars' band that is not the cell's colour, as they stand.
Ink NameInkAt(const QImage& picture, int month) {
    const qreal ratio = picture.devicePixelRatio();
    const QColor cell = picture.pixelColor(qRound((kBoundaries[month - 1] + 1) * ratio), qRound(3 * ratio));
    Ink ink;
    for (int y = qRound(kNameTopRow * ratio); y < qRound(kHeight * ratio); ++y) {
        for (int x = qRound((kBoundaries[month - 1] + 1) * ratio); x < qRound(kBoundaries[month] * ratio); ++x) {
            if (picture.pixelColor(x, y) != cell && y < qRound((kHeight - 1) * ratio)) {
                ink.emplace(x, y);
            }
        }
    }
    return ink;
}

TEST(TimelinePictureAtAnyRatio, KeepsItsSizeColoursAndWholeNames) {
    const QImage plain = window::DrawTimeline(1.0);
    for (const qreal ratio : {1.0, 2.0}) {
        SCOPED_TRACE(ratio);
        const QImage picture = window::DrawTimeline(ratio);
        ASSERT_EQ(picture.size(), QSize(kWidth, kHeight) * ratio);
        EXPECT_EQ(picture.devicePixelRatio(), ratio);
        EXPECT_EQ(picture.deviceIndependentSize(), QSizeF(kWidth, kHeight));
        // Frame, cells and boundaries: every device pixel of a window pixel has its colour.
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (y >= kNameTopRow && y <= kNameBottomRow) {
                    continue;
                }
                for (int dy = 0; dy < ratio; ++dy) {
                    for (int dx = 0; dx < ratio; ++dx) {
                        ASSERT_EQ(
                            picture.pixelColor(static_cast<int>(x * ratio) + dx, static_cast<int>(y * ratio) + dy),
                            plain.pixelColor(x, y))
                            << x << "," << y;
                    }
                }
            }
        }
        for (int month = 1; month <= 12; ++month) {
            const Ink ink = NameInkAt(picture, month);
            EXPECT_EQ(FromTopLeft(ink), FreeName(QString::fromUtf8(kNames[month - 1]), ratio)) << kNames[month - 1];
            // The row above the frame's bottom line stays free: no descender runs into the line.
            for (const auto& point : ink) {
                ASSERT_LT(point.second, qRound(kNameBottomRow * ratio)) << kNames[month - 1];
            }
        }
    }
}

TEST(TimelinePictureAtAnyRatio, RatioTwoIsDrawnFinerThanAnEnlargedPicture) {
    const QImage picture = window::DrawTimeline(2.0);
    int finer = 0;
    for (int y = 2 * kNameTopRow; y < 2 * kNameBottomRow; y += 2) {
        for (int x = 0; x + 1 < picture.width(); x += 2) {
            const QRgb corner = picture.pixel(x, y);
            if (picture.pixel(x + 1, y) != corner || picture.pixel(x, y + 1) != corner ||
                picture.pixel(x + 1, y + 1) != corner) {
                ++finer;
            }
        }
    }
    EXPECT_GT(finer, 100) << "the names are an enlarged picture";
}

using TimelineAtAnyScale = WindowTest;

// The window's rows show the picture drawn for their screen, unscaled.
TEST_F(TimelineAtAnyScale, TheRowsShowThePictureOfTheirScreensRatio) {
    const qreal ratio = RowPanel(1)->devicePixelRatioF();
    if (qEnvironmentVariable("QT_SCALE_FACTOR") == QStringLiteral("2")) {
        ASSERT_EQ(ratio, 2.0) << "the run meant for ratio 2 shows another";
    }
    auto* label = Find<QLabel>(QStringLiteral("Image1"));
    ASSERT_NE(label, nullptr);
    const QPixmap shown = label->pixmap();
    EXPECT_EQ(shown.devicePixelRatio(), ratio);
    EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(kWidth, kHeight));
    EXPECT_EQ(label->size(), QSize(740, 40));

    const QImage expected = window::DrawTimeline(ratio);
    const QImage panel = RowPanel(1)->grab().toImage();
    ASSERT_EQ(panel.devicePixelRatio(), ratio);
    const QPoint at = QPoint(qRound(label->x() * ratio), qRound(label->y() * ratio));
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            ASSERT_EQ(panel.pixel(at.x() + x, at.y() + y), expected.pixel(x, y)) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace sharp_timeline
}  // namespace window_test
