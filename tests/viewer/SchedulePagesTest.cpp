// The printed schedule, produced as a PDF offscreen and read back with pdftotext.
#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/SchedulePages.h"
#include "viewer/ViewerError.h"

namespace viewer {
namespace {

using testing::Cp1251;
using testing::PdfInfo;
using testing::PdfText;

// Parses lists into PrintRows, lays them out as SchedulePages, saves them as PDF and compares the
// text that comes back with the lines a reader should see. The tests for failed saves look at the
// ViewerError message instead, and one of them at what is left in the folder. The fixture gives
// the tests a temporary folder and skips them where pdftotext is missing, which is why their
// bodies can unwrap PdfText without checking it.
SchedulePages FixturePages() {
    PrintRows list = PrintRows::parse(testing::ReadFile(testing::FixturePath(QStringLiteral("temp.fl"))));
    return SchedulePages(QStringLiteral("График отпусков"), std::move(list), 2008);
}

// The line of the laid-out text that holds `needle`, so that a row's cells can be checked together.
QString LineWith(const QString& text, const QString& needle) {
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.contains(needle)) {
            // With -layout, pdftotext pads columns with a varying number of spaces; simplified()
            // trims the ends and squeezes each run to one space, so expectations don't depend on
            // column widths.
            return line.simplified();
        }
    }
    // An absent needle gives a null string, which differs from the non-empty line the caller
    // expects, so a lost row fails the comparison.
    return {};
}

class ScheduleDocumentTest : public ::testing::Test {
protected:
    // A skip or a failed assertion here keeps the test body from running, so the bodies can rely
    // on both the tool and the folder.
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            GTEST_SKIP() << "pdftotext is not installed";
        }
        ASSERT_TRUE(dir_.isValid());
    }
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    // GoogleTest builds a new fixture object for each test, so files of one test are not seen by
    // another; the folder is removed with the object.
    QTemporaryDir dir_;
};

TEST_F(ScheduleDocumentTest, PdfHoldsTitleRowsPeriodsAndCounts) {
    const QString pdf = path(QStringLiteral("schedule.pdf"));
    FixturePages().savePdf(pdf);
    const QString text = PdfText(pdf).value();

    EXPECT_TRUE(text.contains(QStringLiteral("График отпусков"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Страница 1 из 1"))) << text.toStdString();
    // The day total adds up the rows' own totals, so a change to the fixture file means changing
    // this line as well as the row checks below.
    EXPECT_TRUE(text.contains(QStringLiteral("Сотрудников: 9, дней отпуска всего: 193"))) << text.toStdString();
    // Each period with its own day count, on the employee's line; the total closes the first line.
    EXPECT_EQ(LineWith(text, QStringLiteral("Иванов")),
              QStringLiteral("1 Иванов Иван Иванович с 01/02/2008 по 14/02/2008 14 35"));
    // The second period stands on a line of its own without number or name. Its 21 days and the 14
    // of the first period make the 35 that closes the first line.
    EXPECT_EQ(LineWith(text, QStringLiteral("с 10/07/2008")), QStringLiteral("с 10/07/2008 по 30/07/2008 21"));
    // Both end days count and 2008 is a leap year: 10 days in February, 31 in March and 4 in April
    // give 45.
    EXPECT_EQ(LineWith(text, QStringLiteral("Петрова")),
              QStringLiteral("2 Петрова Анна Сергеевна с 20/02/2008 по 04/04/2008 45 45"));
    // A period with a start but no end is still printed, with a dash in place of what can't be
    // worked out.
    EXPECT_EQ(LineWith(text, QStringLiteral("с 15/09/2008")), QStringLiteral("с 15/09/2008 —"));
    // A period may run past the end of the year: 12 days in December and 10 in January give 22.
    EXPECT_EQ(LineWith(text, QStringLiteral("Смирнов")),
              QStringLiteral("6 Смирнов Алексей Николаевич с 20/12/2008 по 10/01/2009 22 22"));
    // April has no 31st day, so the dates are printed as entered, the period's count is a dash and
    // it adds nothing to the total.
    EXPECT_EQ(LineWith(text, QStringLiteral("Волков")),
              QStringLiteral("7 Волков Дмитрий Олегович с 31/04/2008 по 05/05/2008 — 0"));
    EXPECT_EQ(LineWith(text, QStringLiteral("Без номера")),
              QStringLiteral("9 Без номера с 05/05/2008 по 06/05/2008 2 2"));
    // An employee without periods keeps a row, because the name alone is enough; only the zero
    // total follows it.
    EXPECT_EQ(LineWith(text, QStringLiteral("Новикова")), QStringLiteral("8 Новикова Елена Павловна 0"));
    EXPECT_TRUE(text.contains(QStringLiteral("с 03/11/2008 по 07/11/2008"))) << "tenth period of a row is missing";
    // Numbered rows without name and dates stay out.
    EXPECT_FALSE(QRegularExpression(QStringLiteral("(^|\\n)\\s*(5|1[1-9]|2[01])\\s")).match(text).hasMatch())
        << text.toStdString();

    // Unlike pdftotext, pdfinfo is optional: without it the report is empty and only the paper
    // checks below are left out.
    const QString info = PdfInfo(pdf).value_or(QString());
    if (!info.isEmpty()) {
        EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString();
        // Landscape: the width is the longer side.
        const auto size = QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
        ASSERT_TRUE(size.hasMatch()) << info.toStdString();
        EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble()) << info.toStdString();
    }
}

TEST_F(ScheduleDocumentTest, LongListGoesOnSeveralPagesWithHeadersOnEach) {
    QString text;
    for (int row = 1; row <= 21; ++row) {
        // One arg() call replaces both %1 marks, so the number and the name carry the same value
        // and a row can be found by its name.
        text += QStringLiteral("%1;Сотрудник номер %1;").arg(row);
        for (int month = 1; month <= 10; ++month) {
            // The month is padded to two digits, giving 01/01/2008 to 05/01/2008 for month 1. Ten
            // periods in each of 21 rows are what makes the list outgrow one page.
            text += QStringLiteral("01/%1/2008;05/%1/2008;").arg(month, 2, 10, QLatin1Char('0'));
        }
        text += QStringLiteral("\r\n");
    }
    const QString pdf = path(QStringLiteral("long.pdf"));
    SchedulePages(QStringLiteral("График отпусков"), PrintRows::parse(Cp1251(text)), 2008).savePdf(pdf);
    // Read without -layout, so a name may be followed by a line end or by a space; the count of
    // employees below allows for both.
    const QString all = PdfText(pdf, false).value();
    // pdftotext ends each page with a form feed, so the piece after the last one is empty and must
    // not count as a page.
    const QStringList pages = all.split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // With a single page the checks below would pass without showing anything about page breaks,
    // so the test stops here.
    ASSERT_GE(pages.size(), 2);
    const int count = static_cast<int>(pages.size());
    for (int page = 0; page < count; ++page) {
        const QString& pageText = pages.at(page);
        EXPECT_TRUE(pageText.contains(QStringLiteral("Страница %1 из %2").arg(page + 1).arg(count)));
        EXPECT_TRUE(pageText.contains(QStringLiteral("Периоды отпуска"))) << "no header on page " << page + 1;
        EXPECT_TRUE(pageText.contains(QStringLiteral("График отпусков")));
    }
    // Every employee once, none split off or lost between pages.
    for (int row = 1; row <= 21; ++row) {
        // The character after the number keeps employee 1 from also matching 10 to 19. The two
        // counts are added because the name may end either way.
        EXPECT_EQ(all.count(QStringLiteral("Сотрудник номер %1\n").arg(row)) +
                      all.count(QStringLiteral("Сотрудник номер %1 ").arg(row)),
                  1)
            << row;
    }
    // October is the tenth and last period of every row, so 21 hits show that no row lost its end
    // at a page break.
    EXPECT_EQ(all.count(QStringLiteral("с 01/10/2008 по 05/10/2008")), 21);
}

TEST_F(ScheduleDocumentTest, EmptyListSaysSo) {
    const QString pdf = path(QStringLiteral("empty.pdf"));
    // Both rows have a number but neither name nor dates, so the list counts as empty although the
    // input is not.
    SchedulePages(QStringLiteral("График отпусков"), PrintRows::parse(Cp1251(QStringLiteral("1;;\r\n2;;\r\n"))), 2008)
        .savePdf(pdf);
    const QString text = PdfText(pdf).value();
    EXPECT_TRUE(text.contains(QStringLiteral("В списке нет ни одного сотрудника"))) << text.toStdString();
}

TEST_F(ScheduleDocumentTest, MissingFolderIsReportedByName) {
    const QString pdf = path(QStringLiteral("no/such/folder/schedule.pdf"));
    try {
        FixturePages().savePdf(pdf);
        FAIL() << "saved into a missing folder";
    } catch (const ViewerError& error) {
        // Only the stem is matched, so the wording may use the word for folder in different
        // grammatical cases.
        EXPECT_TRUE(error.message().contains(QStringLiteral("папк"))) << error.message().toStdString();
        EXPECT_TRUE(error.message().contains(pdf)) << error.message().toStdString();
    }
}

TEST_F(ScheduleDocumentTest, FailedSaveKeepsTheOldFile) {
    const QString pdf = path(QStringLiteral("schedule.pdf"));
    const QByteArray old("an older PDF that must survive");
    testing::WriteFile(pdf, old);

    // A file size limit below the PDF's size makes the write really fail, as a full disk would.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit return an
    // error that savePdf can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Only the soft limit is lowered; the hard limit stays, so the process may raise the soft one
    // back afterwards.
    small.rlim_cur = 2048;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    QString message;
    try {
        FixturePages().savePdf(pdf);
    } catch (const ViewerError& error) {
        // The message is only kept here and checked after the limit is lifted, so the test's own
        // output isn't written under it. If nothing is thrown it stays empty and the check below
        // fails.
        message = error.message();
    }
    // The limit goes back before the signal handler, so there is no moment when a large write
    // could kill the test run.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(message.startsWith(QStringLiteral("Не удалось сохранить файл"))) << message.toStdString();
    EXPECT_EQ(testing::ReadFile(pdf), old);
    // The old file must be the only one listed: a partly written file left beside it would fail
    // here.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{QStringLiteral("schedule.pdf")});
}

}  // namespace
}  // namespace viewer
