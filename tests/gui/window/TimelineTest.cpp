// The timeline picture, pixel for pixel, and the bars drawn over it in the row panel.
#include <QImage>
#include <QPixmap>

#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"
#include "window/TimelinePicture.h"

namespace window_test {
namespace {

struct MonthCell {
    int first;
    int last;
    QColor colour;
};

// Each cell lies between the boundaries at its month's first day and the next month's.
const MonthCell kMonthCells[] = {
    {1, 62, kSilver},    {64, 120, kSilver}, {122, 182, kYellow}, {184, 242, kYellow},
    {244, 304, kYellow}, {306, 364, kLime},  {366, 426, kLime},   {428, 488, kLime},
    {490, 548, kRed},    {550, 610, kRed},   {612, 670, kRed},    {672, 732, kSilver},
};
const int kBoundaries[] = {0, 63, 121, 183, 243, 305, 365, 427, 489, 549, 611, 671, 733};

QColor ExpectedPixel(int x, int y) {
    if (y == 0 || y == 39) {
        return kBlack;
    }
    for (const MonthCell& cell : kMonthCells) {
        if (x >= cell.first && x <= cell.last) {
            return cell.colour;
        }
    }
    return kBlack;  // the month borders and the frame
}

TEST(TimelinePicture, EveryPixelIsFrameOrItsMonthCell) {
    const QImage picture = window::DrawTimeline();
    ASSERT_EQ(picture.size(), QSize(734, 40));
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 734; ++x) {
            const QColor expected = ExpectedPixel(x, y);
            if (y >= kNameTopRow && y <= kNameBottomRow && expected != kBlack) {
                // A month's name: its letters are black.
                const QColor seen = picture.pixelColor(x, y);
                ASSERT_TRUE(seen == expected || seen == kBlack) << "x " << x << ", y " << y;
                continue;
            }
            ASSERT_EQ(picture.pixelColor(x, y), expected) << "x " << x << ", y " << y;
        }
    }
    for (int x : kBoundaries) {
        EXPECT_EQ(picture.pixelColor(x, 20), kBlack) << x;
    }
}

using TimelineInRow = WindowTest;

// Picture column c lies at x = 5 + c of the row panel, picture row r at y = 28 + r.
constexpr int kPictureLeft = 5;
constexpr int kPictureTop = 28;

QImage PanelImage(QWidget* panel) { return panel->grab().toImage(); }

TEST_F(TimelineInRow, PictureStandsUnscaledAndTheFaceShowsRightOfIt) {
    const QImage panel = PanelImage(RowPanel(3));
    for (int x : {0, 1, 62, 63, 64, 120, 121, 122, 365, 671, 732, 733}) {
        for (int y : {0, 1, 20, 27, 39}) {
            EXPECT_EQ(panel.pixelColor(kPictureLeft + x, kPictureTop + y), ExpectedPixel(x, y)) << x << "," << y;
        }
    }
    const QColor face = RowPanel(3)->palette().color(RowPanel(3)->backgroundRole());
    for (int x = 739; x <= 744; ++x) {
        EXPECT_EQ(panel.pixelColor(x, kPictureTop + 20), face) << x;
    }
}

TEST_F(TimelineInRow, JanuaryCoversItsCellAndMarchStartsOnItsBoundary) {
    OpenWithMenu(
        WriteSchedule({ScheduleLine("1", "", "Январь", {{"01012008", "31012008"}, {"01032008", "01032008"}})}));
    ASSERT_TRUE(errors.isEmpty());
    const QImage panel = PanelImage(RowPanel(1));
    const int barRow = kPictureTop + 15;
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 0, barRow), kBlack);
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 1, barRow), kNavy);
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 62, barRow), kNavy);
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 63, barRow), kBlack);
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 120, barRow), kSilver);
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 121, barRow), kNavy);
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 122, barRow), kNavy);
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 123, barRow), kYellow);
    // A bar covers picture rows 7 to 27 only; March's boundary shows below a bar from the 1st.
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 121, kPictureTop + 28), kBlack);
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 50, kPictureTop + 6), kSilver);
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 50, kPictureTop + 7), kNavy);
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 50, kPictureTop + 27), kNavy);
    EXPECT_EQ(panel.pixelColor(kPictureLeft + 50, kPictureTop + 28), kSilver);
}

struct StackCase {
    const char* name;
    std::vector<Period> employee;  // periods 1 and 2 of row 1, which overlap each other
    Period deputy;                 // row 2's only period
    QColor lower;                  // period 1
    QColor upper;                  // period 2, drawn over period 1
};
void PrintTo(const StackCase& c, std::ostream* out) { *out << c.name; }

class BarStacking : public WindowTest, public ::testing::WithParamInterface<StackCase> {};

TEST_P(BarStacking, HigherPeriodLiesOnTop) {
    const StackCase& c = GetParam();
    OpenWithMenu(
        WriteSchedule({ScheduleLine("1", "2", "Сотрудник", c.employee), ScheduleLine("2", "", "Зам", {c.deputy})}));
    ASSERT_TRUE(errors.isEmpty());
    ASSERT_EQ(BarColour(1, 1), c.lower);
    ASSERT_EQ(BarColour(1, 2), c.upper);
    const QImage panel = PanelImage(RowPanel(1));
    // What a bar itself shows at a point of the row panel (a marked bar has a hatch of its own).
    const auto barPixel = [this](int period, int x, int y) {
        TaggedPanel* bar = Bar(1, period);
        return bar->grab().toImage().pixelColor(x - bar->x(), y - bar->y());
    };
    // 10 March 2008 is day 70 of the year: row panel columns 144 and 145, inside both bars.
    EXPECT_EQ(panel.pixelColor(144, 45), barPixel(2, 144, 45));
    EXPECT_EQ(panel.pixelColor(145, 45), barPixel(2, 145, 45));
    EXPECT_NE(barPixel(1, 144, 45), barPixel(2, 144, 45));
    // 2 March, day 62: only period 1.
    EXPECT_EQ(panel.pixelColor(128, 45), barPixel(1, 128, 45));
}

INSTANTIATE_TEST_SUITE_P(Window, BarStacking,
                         ::testing::Values(StackCase{"UpperMarked",
                                                     {{"01032008", "10032008"}, {"08032008", "20032008"}},
                                                     {"15032008", "16032008"},
                                                     kNavy,
                                                     kMaroon},
                                           StackCase{"LowerMarked",
                                                     {{"01032008", "20032008"}, {"08032008", "12032008"}},
                                                     {"01032008", "02032008"},
                                                     kMaroon,
                                                     kNavy}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace window_test
