// Conflicts seen without colour: a marked bar carries a hatch and an outline of its own over its
// maroon, and plain and marked bars alike stand out at least 3:1 (WCAG non-text contrast) from
// the cell of every month they lie in, measured on the row as the window paints it, at the
// screen's device pixel ratio.
#include <algorithm>
#include <cmath>
#include <limits>
#include <set>
#include <string>

#include <QImage>
#include <QTest>

#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"

namespace window_test {
// Named: the window tests are compiled together, and their own names must not meet.
namespace bar_marks {
namespace {

const QColor kSeasons[] = {kSilver, kSilver, kYellow, kYellow, kYellow, kLime, kLime, kLime, kRed, kRed, kRed, kSilver};

// WCAG 2 relative luminance of an sRGB colour, and the contrast ratio of two colours.
double Luminance(const QColor& colour) {
    const auto linear = [](int channel) {
        const double v = channel / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

double Contrast(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

using BarsAtAnyScale = WindowTest;

TEST_F(BarsAtAnyScale, MarkedAndPlainBarsStandOutFromEveryMonthsCell) {
    for (int month = 1; month <= 12; ++month) {
        SCOPED_TRACE("month " + std::to_string(month));
        // Rows 1 and 2 name each other and are away together: both marked. Row 3 alone: plain.
        const Period days{"12" + TwoDigits(month) + "2027", "26" + TwoDigits(month) + "2027"};
        Load({ScheduleLine("1", "2", "Иванов", {days}), ScheduleLine("2", "1", "Петров", {days}),
              ScheduleLine("3", "", "Сидоров", {days})});
        for (const int row : {1, 3}) {
            const bool marked = row == 1;
            ASSERT_EQ(BarColour(row, 1), marked ? kMaroon : kNavy);
            const QImage panel = RowPanel(row)->grab().toImage();
            const qreal ratio = panel.devicePixelRatio();
            const QRect logical = Bar(row, 1)->geometry();
            const QRect bar(QPoint(qRound(logical.left() * ratio), qRound(logical.top() * ratio)),
                            QSize(qRound(logical.width() * ratio), qRound(logical.height() * ratio)));
            // The month's cell around the bar, as painted: the row of pixels just above it.
            const QColor cell = panel.pixelColor(bar.center().x(), bar.top() - 1);
            ASSERT_EQ(cell, kSeasons[month - 1]);
            double worst = std::numeric_limits<double>::max();
            std::set<QRgb> inside;
            for (int y = bar.top(); y <= bar.bottom(); ++y) {
                for (int x = bar.left(); x <= bar.right(); ++x) {
                    const QColor seen = panel.pixelColor(x, y);
                    if (x == bar.left() || x == bar.right() || y == bar.top() || y == bar.bottom()) {
                        worst = std::min(worst, Contrast(seen, cell));
                    } else if (x > bar.left() + ratio && x < bar.right() - ratio && y > bar.top() + ratio &&
                               y < bar.bottom() - ratio) {
                        inside.insert(seen.rgb());
                    }
                }
            }
            EXPECT_GE(worst, 3.0) << "row " << row;
            if (marked) {
                // Maroon with a pattern of its own in it, not maroon alone.
                EXPECT_TRUE(inside.count(kMaroon.rgb()));
                EXPECT_GE(inside.size(), 2u);
                EXPECT_TRUE(Bar(row, 1)->Marked());
            } else {
                EXPECT_EQ(inside, std::set<QRgb>{kNavy.rgb()});
                EXPECT_FALSE(Bar(row, 1)->Marked());
            }
        }
    }
}

// The mark follows the check: a bar that no longer overlaps loses its pattern with its maroon.
TEST_F(BarsAtAnyScale, ThePatternGoesWithTheMaroon) {
    Load({ScheduleLine("1", "2", "Иванов", {{"01062027", "14062027"}}),
          ScheduleLine("2", "", "Петров", {{"10062027", "20062027"}})});
    ASSERT_TRUE(Bar(1, 1)->Marked());
    const QImage marked = Bar(1, 1)->grab().toImage();
    EndEdit(1)->setFocus(Qt::TabFocusReason);
    EndEdit(1)->selectAll();
    QTest::keyClicks(EndEdit(1), QStringLiteral("05.06.2027"));
    QTest::keyClick(EndEdit(1), Qt::Key_Return);
    EXPECT_EQ(BarColour(1, 1), kNavy);
    EXPECT_FALSE(Bar(1, 1)->Marked());
    const QImage plain = Bar(1, 1)->grab().toImage();
    EXPECT_NE(marked.pixelColor(0, 0), kNavy);
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            ASSERT_EQ(plain.pixelColor(x, y), kNavy) << x << "," << y;
        }
    }
}

}  // namespace
}  // namespace bar_marks
}  // namespace window_test
