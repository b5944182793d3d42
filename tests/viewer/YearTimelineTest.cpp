// The year picture: bars stand over the days of their periods, clipped to the year; the
// periods' dates are days of the program's one calendar.
#include <gtest/gtest.h>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <optional>

#include "viewer/ViewerConstants.h"
#include "viewer/YearTimeline.h"

namespace viewer {
namespace {

constexpr int kDays2008 = 366;

// A picture two pixels per day of 2008, so day d (1 January = 1) covers x = 2d - 2 and 2d - 1.
QImage Draw(const QList<VacationPeriod>& periods, int year = 2008) {
    QImage image(2 * kDays2008, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    YearTimeline::paint(painter, QRectF(0, 0, image.width(), image.height()), periods, year, 1.0);
    return image;
}

bool BarAt(const QImage& image, int dayOfYear) {
    return QColor(image.pixel(2 * dayOfYear - 1, image.height() / 2)) == kBarColour;
}

TEST(YearTimeline, BarCoversExactlyThePeriod) {
    // 1 to 14 February 2008: days 32 to 45.
    const QImage image = Draw({VacationPeriod(QStringLiteral("01/02/2008"), QStringLiteral("14/02/2008"))});
    EXPECT_FALSE(BarAt(image, 31));
    EXPECT_TRUE(BarAt(image, 32));
    EXPECT_TRUE(BarAt(image, 45));
    EXPECT_FALSE(BarAt(image, 46));
    EXPECT_FALSE(BarAt(image, 200));
}

TEST(YearTimeline, PeriodAcrossTheNewYearIsClipped) {
    const QImage image = Draw({VacationPeriod(QStringLiteral("20/12/2008"), QStringLiteral("10/01/2009"))});
    EXPECT_TRUE(BarAt(image, 355));  // 20 December
    EXPECT_TRUE(BarAt(image, 366));
    EXPECT_FALSE(BarAt(image, 5));  // January of the same year stays empty
}

TEST(YearTimeline, OtherYearsAndBrokenPeriodsDrawNoBar) {
    const QImage image = Draw({VacationPeriod(QStringLiteral("01/02/2009"), QStringLiteral("14/02/2009")),
                               VacationPeriod(QStringLiteral("10/03/2008"), QStringLiteral("01/03/2008")),
                               VacationPeriod(QString(), QStringLiteral("14/06/2008"))});
    for (int day = 1; day <= kDays2008; ++day) {
        if (BarAt(image, day)) {
            ADD_FAILURE() << "bar at day " << day;
            break;
        }
    }
}

TEST(YearTimeline, LoneStartLeavesAMark) {
    const QImage image = Draw({VacationPeriod(QStringLiteral("01/07/2008"), QString())});
    EXPECT_TRUE(BarAt(image, 183));  // 1 July 2008
    EXPECT_FALSE(BarAt(image, 190));
}

TEST(VacationPeriod, DatesOfTheOneCalendar) {
    struct Case {
        const char* start;
        const char* end;
        std::optional<int> days;
        const char* shortText;  // in 2027
    };
    const Case cases[] = {
        {"01/06/2027", "14/06/2027", 14, "01.06–14.06"},
        {"26/12/2027", "08/01/2028", 14, "26.12–08.01.2028"},
        {"28/02/2028", "01/03/2028", 3, "28.02.2028–01.03.2028"},
        {"28/02/2100", "01/03/2100", 2, "28.02.2100–01.03.2100"},
        {"29/02/2027", "01/03/2027", std::nullopt, "29/02/2027–01.03"},  // no such day: shown as written
        {"01/01/0000", "05/01/0000", std::nullopt, "01/01/0000–05/01/0000"},
        {"31/12/0001", "01/01/0002", 2, "31.12.0001–01.01.0002"},
        {"01.06.2027", "14/06/2027", std::nullopt, "01.06.2027–14.06"},  // not the slashed form
        {"14/06/2027", "01/06/2027", std::nullopt, "14.06–01.06"},
        {"", "14/06/2027", std::nullopt, "–14.06"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.start) + " " + c.end);
        const VacationPeriod period(QString::fromUtf8(c.start), QString::fromUtf8(c.end));
        EXPECT_EQ(period.days(), c.days);
        EXPECT_EQ(period.shortText(2027), QString::fromUtf8(c.shortText));
    }
    using namespace std::chrono;
    EXPECT_EQ(VacationPeriod(QStringLiteral("29/02/2028"), QString()).start(), 2028y / February / 29);
}

// A day's place counts the days of the year drawn: 1 March is day 60 of 2027 and day 61 of 2028.
TEST(YearTimeline, PlacesCountTheDaysOfTheYear) {
    using namespace std::chrono;
    EXPECT_DOUBLE_EQ(YearTimeline::xOf(QRectF(0, 0, 365, 10), 2027, 2027y / March / 1), 59.0);
    EXPECT_DOUBLE_EQ(YearTimeline::xOf(QRectF(0, 0, 366, 10), 2028, 2028y / March / 1), 60.0);
    EXPECT_DOUBLE_EQ(YearTimeline::xOf(QRectF(10, 0, 365, 10), 2027, 2028y / January / 1), 375.0);
    // The leap day of 2028 gets its bar.
    const QImage image = Draw({VacationPeriod(QStringLiteral("29/02/2028"), QStringLiteral("29/02/2028"))}, 2028);
    EXPECT_TRUE(BarAt(image, 60));
    EXPECT_FALSE(BarAt(image, 59));
    EXPECT_FALSE(BarAt(image, 61));
}

}  // namespace
}  // namespace viewer
