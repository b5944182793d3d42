// The months on the timeline picture: a black boundary where the bars' scale puts each month's
// first day, the season colours between the boundaries, and each month's short name below the
// bars' band.
#include <algorithm>
#include <chrono>
#include <set>
#include <string>
#include <vector>

#include <QImage>

#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"
#include "window/TimelinePicture.h"

namespace window_test {
namespace {

constexpr int kWidth = 734;
constexpr int kHeight = 40;
constexpr int kBarTopRow = 7;  // bars cover picture rows 7 to 27
constexpr int kBarBottomRow = 27;

struct Month {
    int number;
    QColor season;
};

const Month kMonths[] = {{1, kSilver}, {2, kSilver}, {3, kYellow}, {4, kYellow}, {5, kYellow}, {6, kLime},
                         {7, kLime},   {8, kLime},   {9, kRed},    {10, kRed},   {11, kRed},   {12, kSilver}};

// Day d of 2008 covers picture columns 2d - 1 and 2d; counted here with the standard calendar.
int FirstDayColumn(int month) {
    using namespace std::chrono;
    const sys_days first = year(2008) / month / 1;
    const sys_days newYear = year(2008) / January / 1;
    return 2 * static_cast<int>((first - newYear).count() + 1) - 1;
}

// The month's cell: from behind its boundary (the frame for January) to before the next one.
int CellFirst(int month) { return month == 1 ? 1 : FirstDayColumn(month) + 1; }
int CellLast(int month) { return month == 12 ? kWidth - 2 : FirstDayColumn(month + 1) - 1; }

bool IsInk(const QImage& picture, int x, int y) { return picture.pixelColor(x, y) == kBlack; }

// The black pixels of a month's name area, as a set of (column from the cell's start, row).
std::set<std::pair<int, int>> NameInk(const QImage& picture, int month) {
    std::set<std::pair<int, int>> ink;
    for (int y = kNameTopRow; y <= kNameBottomRow; ++y) {
        for (int x = CellFirst(month); x <= CellLast(month); ++x) {
            if (IsInk(picture, x, y)) {
                ink.emplace(x - CellFirst(month), y);
            }
        }
    }
    return ink;
}

class MonthOnPicture : public ::testing::TestWithParam<Month> {
protected:
    static void SetUpTestSuite() { picture = new QImage(window::DrawTimeline()); }
    static void TearDownTestSuite() {
        delete picture;
        picture = nullptr;
    }
    static QImage* picture;
};
QImage* MonthOnPicture::picture = nullptr;

TEST_P(MonthOnPicture, BoundaryStandsWhereItsFirstDayBegins) {
    const int month = GetParam().number;
    if (month == 1) {
        // January begins at the frame.
        ASSERT_EQ(CellFirst(1), 1);
        for (int y = 0; y < kHeight; ++y) {
            EXPECT_EQ(picture->pixelColor(0, y), kBlack) << y;
        }
        return;
    }
    const int boundary = FirstDayColumn(month);
    for (int y = 1; y <= kNameBottomRow; ++y) {
        EXPECT_EQ(picture->pixelColor(boundary, y), kBlack) << "row " << y;
    }
    // One pixel wide: the month before ends just left of it, this month starts just right of it.
    for (int y : {1, kBarTopRow, 20, kBarBottomRow}) {
        EXPECT_EQ(picture->pixelColor(boundary - 1, y), kMonths[month - 2].season) << "row " << y;
        EXPECT_EQ(picture->pixelColor(boundary + 1, y), GetParam().season) << "row " << y;
    }
}

TEST_P(MonthOnPicture, CellKeepsItsSeasonColourOverTheBarsBand) {
    const int month = GetParam().number;
    for (int y = 1; y <= kBarBottomRow; ++y) {
        for (int x = CellFirst(month); x <= CellLast(month); ++x) {
            ASSERT_EQ(picture->pixelColor(x, y), GetParam().season) << "x " << x << ", row " << y;
        }
    }
}

TEST_P(MonthOnPicture, NameStandsInItsCellBelowTheBars) {
    const int month = GetParam().number;
    const std::set<std::pair<int, int>> ink = NameInk(*picture, month);
    ASSERT_FALSE(ink.empty());
    int left = kWidth;
    int right = 0;
    for (const auto& [x, y] : ink) {
        left = std::min(left, x);
        right = std::max(right, x);
    }
    // Read from the boundary on: it begins a few pixels after it and takes a part of the cell.
    EXPECT_GE(left, 1);
    EXPECT_LE(left, 5);
    EXPECT_LT(right, (CellLast(month) - CellFirst(month)) / 2);
    // Everything else of the name area is the cell's colour.
    for (int y = kNameTopRow; y <= kNameBottomRow; ++y) {
        for (int x = CellFirst(month); x <= CellLast(month); ++x) {
            if (!ink.count({x - CellFirst(month), y})) {
                ASSERT_EQ(picture->pixelColor(x, y), GetParam().season) << "x " << x << ", row " << y;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Year, MonthOnPicture, ::testing::ValuesIn(kMonths),
                         [](const ::testing::TestParamInfo<Month>& info) {
                             return "Month" + std::to_string(info.param.number);
                         });

TEST(TimelineMonths, EveryNameIsItsOwnAndThePictureKeepsItsColours) {
    const QImage picture = window::DrawTimeline();
    ASSERT_EQ(picture.size(), QSize(kWidth, kHeight));
    std::set<std::set<std::pair<int, int>>> names;
    for (const Month& month : kMonths) {
        names.insert(NameInk(picture, month.number));
    }
    EXPECT_EQ(names.size(), 12u);  // twelve different texts, not one name twelve times
    const std::set<QRgb> allowed{kBlack.rgb(), kSilver.rgb(), kYellow.rgb(), kLime.rgb(), kRed.rgb()};
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            ASSERT_TRUE(allowed.count(picture.pixel(x, y))) << "x " << x << ", row " << y;
        }
    }
    for (int x = 0; x < kWidth; ++x) {
        EXPECT_EQ(picture.pixelColor(x, 0), kBlack) << x;
        EXPECT_EQ(picture.pixelColor(x, kHeight - 1), kBlack) << x;
    }
}

// In the window a bar of a period that starts on a month's first day begins on that month's
// boundary, in every row's picture.
using TimelineMonthsInRow = WindowTest;

TEST_F(TimelineMonthsInRow, ABarFromTheFirstBeginsOnTheBoundary) {
    std::vector<Period> firsts;
    for (int month = 2; month <= 11; ++month) {
        const std::string mm = (month < 10 ? "0" : "") + std::to_string(month);
        firsts.emplace_back("01" + mm + "2027", "01" + mm + "2027");
    }
    OpenWithMenu(WriteSchedule({ScheduleLine("1", "", "Первые числа", firsts)}));
    ASSERT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    constexpr int kPictureLeft = 5;
    constexpr int kPictureTop = 28;
    const QImage panel = RowPanel(1)->grab().toImage();
    for (int month = 2; month <= 11; ++month) {
        const int boundary = kPictureLeft + FirstDayColumn(month);
        EXPECT_EQ(Bar(1, month - 1)->x(), boundary) << "month " << month;
        // Below the bar the boundary shows, and the month's name follows it.
        EXPECT_EQ(panel.pixelColor(boundary, kPictureTop + kNameTopRow), kBlack) << "month " << month;
        bool ink = false;
        for (int x = boundary + 1; x <= boundary + 12; ++x) {
            for (int y = kNameTopRow; y <= kNameBottomRow; ++y) {
                ink = ink || panel.pixelColor(x, kPictureTop + y) == kBlack;
            }
        }
        EXPECT_TRUE(ink) << "month " << month;
    }
}

}  // namespace
}  // namespace window_test
