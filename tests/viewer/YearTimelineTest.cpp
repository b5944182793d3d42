// The year picture: bars stand over the days of their periods, clipped to the year.
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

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

}  // namespace
}  // namespace viewer
