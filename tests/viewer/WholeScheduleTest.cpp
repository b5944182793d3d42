// The whole schedule beside the print list: periods paired as the table holds them, the main
// window's day counts beside the counted days, the deputy conflicts named, and the pages.
#include <gtest/gtest.h>
#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>

#include "core/PrintList.h"
#include "core/ScheduleFile.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/SchedulePages.h"
#include "viewer/ScheduleView.h"
#include "viewer/ViewerConstants.h"
#include "viewer/ViewerLauncher.h"
#include "viewer/WholeSchedule.h"

namespace viewer {
namespace {

using testing::Cp1251;
using testing::PdfInfo;
using testing::PdfText;

void SetPeriod(core::ScheduleTable& table, int row, int period, const std::string& start, const std::string& end) {
    table.SetCell(core::StartColumn(period), row, start);
    table.SetCell(core::EndColumn(period), row, end);
}

// Иванов: a start without its end, then a whole period, then one with May holidays; his
// deputy Петров is away over the same days in June; Сидорова clashes with nobody.
core::ScheduleTable Sample() {
    core::ScheduleTable table;
    table.SetCell(core::kNumberColumn, 1, "1");
    table.SetCell(core::kNameColumn, 1, testsupport::Cp1251(QStringLiteral("Иванов И. И.")));
    table.SetCell(core::kDeputiesColumn, 1, "2");
    SetPeriod(table, 1, 1, "01032027", "");
    SetPeriod(table, 1, 2, "05062027", "20062027");
    SetPeriod(table, 1, 3, "01052027", "14052027");
    table.SetCell(core::kNumberColumn, 2, "2");
    table.SetCell(core::kNameColumn, 2, testsupport::Cp1251(QStringLiteral("Петров П. П.")));
    SetPeriod(table, 2, 1, "01062027", "14062027");
    SetPeriod(table, 2, 2, "01092027", "14092027");
    table.SetCell(core::kNumberColumn, 3, "3");
    table.SetCell(core::kNameColumn, 3, testsupport::Cp1251(QStringLiteral("Сидорова С. С.")));
    SetPeriod(table, 3, 1, "01062027", "28062027");
    return table;
}

// The line of the laid-out text that holds `needle`, spaces run together.
QString LineWith(const QString& text, const QString& needle) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.simplified().contains(needle)) {
            return line.simplified();
        }
    }
    return {};
}

QStringList Pairs(const PrintRows::Row& row) {
    QStringList pairs;
    for (const VacationPeriod& period : row.periods) {
        pairs << period.startText() + QLatin1Char('|') + period.endText();
    }
    return pairs;
}

class WholeScheduleTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    // The PDF's text, or empty with the test skipped when pdftotext is missing.
    QString pdfText(const SchedulePages& document, const QString& name) const {
        document.savePdf(path(name));
        return PdfText(path(name), false).value_or(QString()).simplified();
    }

    QTemporaryDir dir_;
};

TEST_F(WholeScheduleTest, APeriodWithoutItsEndKeepsTheLaterPeriodsPaired) {
    const core::ScheduleTable table = Sample();
    // The list alone leaves the empty end out, and the later dates move up a place.
    const PrintRows old = PrintRows::parse(QByteArray::fromStdString(core::PrintListText(table)));
    ASSERT_FALSE(old.rows().isEmpty());
    EXPECT_EQ(Pairs(old.rows().at(0)),
              (QStringList{QStringLiteral("01/03/2027|05/06/2027"), QStringLiteral("20/06/2027|01/05/2027"),
                           QStringLiteral("14/05/2027|")}));

    const PrintRows whole = WholeSchedule::fromTable(table);
    ASSERT_TRUE(whole.wholeSchedule());
    ASSERT_EQ(whole.rows().size(), 3);
    EXPECT_EQ(Pairs(whole.rows().at(0)),
              (QStringList{QStringLiteral("01/03/2027|"), QStringLiteral("05/06/2027|20/06/2027"),
                           QStringLiteral("01/05/2027|14/05/2027")}));

    const QString text = pdfText(SchedulePages(QStringLiteral("График"), whole, 2027), QStringLiteral("pairs.pdf"));
    if (text.isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    EXPECT_TRUE(text.contains(QStringLiteral("01.03–"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("05.06–20.06"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("01.05–14.05"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("01.03–05.06"))) << "the start took the next date as its end";
}

TEST_F(WholeScheduleTest, DayCountsOfTheMainWindowStandBesideTheCountedDays) {
    const PrintRows whole = WholeSchedule::fromTable(Sample());
    const PrintRows::Row& ivanov = whole.rows().at(0);
    struct Expected {
        int shown;
        int counted;
    };
    // 01.05–14.05 holds the holidays of 1 and 9 May; June 12 falls in 05.06–20.06.
    const std::array<Expected, 3> expected{{{0, 0}, {16, 15}, {14, 12}}};
    ASSERT_EQ(ivanov.periods.size(), 3);
    for (qsizetype i = 0; i < 3; ++i) {
        const VacationPeriod& period = ivanov.periods.at(i);
        EXPECT_EQ(period.shownDays(), expected[static_cast<std::size_t>(i)].shown) << i;
        EXPECT_EQ(period.countedDays(), expected[static_cast<std::size_t>(i)].counted) << i;
    }
    EXPECT_EQ(ivanov.totalDays(), 30);
    EXPECT_EQ(ivanov.countedTotal, 27);

    // Laid out, the row keeps each period's counts right after its dates.
    const QString pdf = path(QStringLiteral("days.pdf"));
    SchedulePages(QStringLiteral("График"), whole, 2027).savePdf(pdf);
    const QString text = PdfText(pdf).value_or(QString());
    if (text.isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    const QString line = LineWith(text, QStringLiteral("Иванов"));
    // pdftotext may run a narrow "0 / 0" together.
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("01\\.03– 0 ?/ ?0 05\\.06–20\\.06 16 / 15 01\\.05–14\\.05 14 / 12 30"))
            .match(line)
            .hasMatch())
        << line.toStdString();
    EXPECT_TRUE(LineWith(text, QStringLiteral("2 Петров П. П."))
                    .contains(QStringLiteral("01.06–14.06 14 / 13 01.09–14.09 14 / 14 28")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("засч. 27"))) << text.toStdString();
}

TEST_F(WholeScheduleTest, EveryConflictIsMarkedAndNamed) {
    const PrintRows whole = WholeSchedule::fromTable(Sample());
    const PrintRows::Row& ivanov = whole.rows().at(0);
    const PrintRows::Row& petrov = whole.rows().at(1);
    const PrintRows::Row& sidorova = whole.rows().at(2);
    EXPECT_FALSE(ivanov.periods.at(0).conflict());
    EXPECT_TRUE(ivanov.periods.at(1).conflict());
    EXPECT_FALSE(ivanov.periods.at(2).conflict());
    EXPECT_TRUE(petrov.periods.at(0).conflict());
    EXPECT_FALSE(petrov.periods.at(1).conflict());
    // Сидорова is away with both, but nobody names her and she names nobody.
    EXPECT_FALSE(sidorova.periods.at(0).conflict());
    EXPECT_EQ(ivanov.conflicts, QStringLiteral("пересекается с: Петров П. П. 01.06–14.06 (заместитель)"));
    EXPECT_EQ(petrov.conflicts, QStringLiteral("пересекается с: Иванов И. И. 05.06–20.06 (замещаемый)"));
    EXPECT_TRUE(sidorova.conflicts.isEmpty());

    const QString text = pdfText(SchedulePages(QStringLiteral("График"), whole, 2027), QStringLiteral("clash.pdf"));
    if (text.isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    EXPECT_TRUE(text.contains(ivanov.conflicts)) << text.toStdString();
    EXPECT_TRUE(text.contains(petrov.conflicts)) << text.toStdString();
}

// Several clashes with one deputy are counted; deputies naming each other are mutual.
TEST_F(WholeScheduleTest, ManyClashesWithOneDeputyAreCountedAndMutualDeputiesSaySo) {
    core::ScheduleTable table = Sample();
    table.SetCell(core::kDeputiesColumn, 2, "1");
    SetPeriod(table, 2, 3, "10052027", "12052027");
    const PrintRows whole = WholeSchedule::fromTable(table);
    EXPECT_EQ(whole.rows().at(0).conflicts, QStringLiteral("пересекается с: ×2: Петров П. П. (взаимно)"));
    EXPECT_EQ(whole.rows().at(1).conflicts, QStringLiteral("пересекается с: ×2: Иванов И. И. (взаимно)"));
}

// A long name with a description after it is shortened by whole words: the initials of its
// name words, then «…» for the rest, never a dot after every bracket and word.
TEST_F(WholeScheduleTest, ALongNameIsShortenedByWholeWords) {
    core::ScheduleTable table = Sample();
    const QString name = QStringLiteral(
        "Константинопольский-Преображенский Александр Владимирович (ведущий научный сотрудник "
        "управления перспективного развития систем связи, координации и планирования)");
    ASSERT_GE(name.size(), 150);
    table.SetCell(core::kNameColumn, 2, testsupport::Cp1251(name));
    const PrintRows whole = WholeSchedule::fromTable(table);
    EXPECT_EQ(whole.rows().at(0).conflicts,
              QStringLiteral("пересекается с: Константинопольский-Преображенский А. В. … 01.06–14.06 (заместитель)"));
}

// The most a schedule holds: 20 employees, 10 periods each, every one naming all 20 as
// deputies, so that every period clashes with every row's.
TEST_F(WholeScheduleTest, TwentyEmployeesWithTenPeriodsFitOnTwoPages) {
    core::ScheduleTable table;
    QStringList everyone;
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        everyone << QString::number(row);
    }
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        table.SetCell(core::kNumberColumn, row, std::to_string(row));
        table.SetCell(core::kNameColumn, row,
                      testsupport::Cp1251(QStringLiteral("Александрова%1 Екатерина Владимировна").arg(row)));
        table.SetCell(core::kDeputiesColumn, row, everyone.join(QLatin1Char(' ')).toStdString());
        for (int period = 1; period <= core::kPeriods; ++period) {
            const QString month = QStringLiteral("%1").arg(period, 2, 10, QLatin1Char('0'));
            // Staggered by row, so the clashes fall on different days of different rows.
            const int day = 1 + row % 5;
            SetPeriod(
                table, row, period,
                testsupport::Cp1251(QStringLiteral("%1%2%3").arg(day, 2, 10, QLatin1Char('0')).arg(month).arg(2027)),
                testsupport::Cp1251(
                    QStringLiteral("%1%2%3").arg(day + 14, 2, 10, QLatin1Char('0')).arg(month).arg(2027)));
        }
    }
    const PrintRows whole = WholeSchedule::fromTable(table);
    ASSERT_EQ(whole.rows().size(), core::kEmployeeRows);
    for (const PrintRows::Row& row : whole.rows()) {
        ASSERT_EQ(row.periods.size(), core::kPeriods);
        for (int other = 1; other <= core::kEmployeeRows; ++other) {
            EXPECT_TRUE(row.conflicts.contains(QStringLiteral("Александрова%1 Е. В.").arg(other)))
                << row.line << " does not name " << other;
        }
    }
    const SchedulePages document(QStringLiteral("График отпусков"), whole, 2027);

    QBuffer buffer;
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    QPdfWriter writer(&buffer);
    writer.setResolution(kPdfResolutionDpi);
    SchedulePages::setUpPage(writer);
    EXPECT_LE(document.paint(writer), 2);

    const QString pdf = path(QStringLiteral("worst.pdf"));
    document.savePdf(pdf);
    const QString info = PdfInfo(pdf).value_or(QString());
    if (info.isEmpty()) {
        GTEST_SKIP() << "pdfinfo is not installed";
    }
    const auto pages = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(info);
    ASSERT_TRUE(pages.hasMatch()) << info.toStdString();
    EXPECT_LE(pages.captured(1).toInt(), 2) << info.toStdString();
    // Nothing is lost to the page break: every employee and each clash line is there.
    const QString text = PdfText(pdf, false).value_or(QString()).simplified();
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        EXPECT_TRUE(text.contains(QStringLiteral("Александрова%1 Екатерина").arg(row))) << row;
    }
    EXPECT_EQ(text.count(QStringLiteral("пересекается с:")), core::kEmployeeRows);
}

// The viewer reads the schedule beside the list when it is there, and the list alone when the
// schedule is missing, unreadable or a link.
TEST_F(WholeScheduleTest, TheViewerFallsBackToTheListWithoutAReadableSchedule) {
    const core::ScheduleTable table = Sample();
    const std::string list = core::PrintListText(table);
    testing::WriteFile(path(QStringLiteral("hlp")), Cp1251(QStringLiteral("temp.fl+График отпусков\r\n1\r\n")));
    testing::WriteFile(path(QStringLiteral("temp.fl")), QByteArray::fromStdString(list));
    const QString schedulePath = path(QString::fromLatin1(core::kPrintScheduleName));
    const auto firstPairs = [&] {
        const std::unique_ptr<QWidget> window = ViewerLauncher::open(dir_.path(), dir_.path());
        const auto* view = dynamic_cast<ScheduleView*>(window.get());
        EXPECT_NE(view, nullptr);
        return view == nullptr ? QStringList() : Pairs(view->pages().list().rows().at(0));
    };
    const QStringList paired{QStringLiteral("01/03/2027|"), QStringLiteral("05/06/2027|20/06/2027"),
                             QStringLiteral("01/05/2027|14/05/2027")};
    const QStringList shifted{QStringLiteral("01/03/2027|05/06/2027"), QStringLiteral("20/06/2027|01/05/2027"),
                              QStringLiteral("14/05/2027|")};

    EXPECT_EQ(firstPairs(), shifted) << "without the schedule";
    testing::WriteFile(schedulePath, QByteArray::fromStdString(core::SaveSchedule(table)));
    EXPECT_EQ(firstPairs(), paired) << "with the schedule";
    {
        // The window's table shows the counts of both kinds beside each period.
        const std::unique_ptr<QWidget> window = ViewerLauncher::open(dir_.path(), dir_.path());
        auto* cells = window->findChild<QTableWidget*>(QStringLiteral("scheduleTable"));
        ASSERT_NE(cells, nullptr);
        EXPECT_EQ(cells->item(0, 3)->text(), QStringLiteral("0 / 0\n16 / 15\n14 / 12"));
        EXPECT_EQ(cells->item(0, 4)->text(), QStringLiteral("30\nзасч. 27"));
        EXPECT_TRUE(cells->item(0, 2)->text().endsWith(QStringLiteral("Петров П. П. 01.06–14.06 (заместитель)")));
    }

    // A schedule older than the list was left by an earlier print.
    {
        QFile file(schedulePath);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const QDateTime listTime = QFileInfo(path(QStringLiteral("temp.fl"))).lastModified();
        ASSERT_TRUE(file.setFileTime(listTime.addSecs(-60), QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(firstPairs(), shifted) << "an older schedule";
    testing::WriteFile(schedulePath, QByteArray::fromStdString(core::SaveSchedule(table)));
    EXPECT_EQ(firstPairs(), paired) << "written again";

    // A link at the schedule's name is never followed, even to a good schedule.
    const QString elsewhere = path(QStringLiteral("elsewhere.gf"));
    ASSERT_TRUE(QFile::rename(schedulePath, elsewhere));
    ASSERT_TRUE(QFile::link(elsewhere, schedulePath));
    EXPECT_EQ(firstPairs(), shifted) << "through a link";
    ASSERT_TRUE(QFile::remove(schedulePath));
    ASSERT_TRUE(QDir().mkdir(schedulePath));
    EXPECT_EQ(firstPairs(), shifted) << "a folder at the name";
}

}  // namespace
}  // namespace viewer
