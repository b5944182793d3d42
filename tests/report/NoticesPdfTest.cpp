// The notices' PDF read back as a personnel officer reads it (pdftotext, pdfinfo): names, dates,
// the counted days, the staff data and the signatures, two notices a page on either side of the
// cut line and none over two pages, also with texts of thousands of characters; and the command
// line's run with its exit statuses.
#include <gtest/gtest.h>

#include <sstream>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "report/CommandLineRun.h"
#include "report/NoticeList.h"
#include "tests/report/ReportTestSupport.h"

namespace report {
namespace {

using namespace std::chrono;
using reporttest::SetEmployee;
using reporttest::SetPeriod;
using reporttest::WriteSchedule;

using reporttest::Day;

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(60000)) << program.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

int PageCount(const QString& pdf) {
    const QRegularExpressionMatch match =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(Run(QStringLiteral("pdfinfo"), {pdf}));
    return match.hasMatch() ? match.captured(1).toInt() : -1;
}

// The text of one page, every run of white space one space: a sentence wrapped over lines reads
// as one.
QString PageText(const QString& pdf, int page) {
    const QString number = QString::number(page);
    return Run(QStringLiteral("pdftotext"),
               {QStringLiteral("-f"), number, QStringLiteral("-l"), number, pdf, QStringLiteral("-")})
        .simplified();
}

struct Word {
    int page;
    double top;
    double bottom;
    QString text;
};

std::vector<Word> Words(const QString& pdf, double* pageHeight) {
    const QString html = Run(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    static const QRegularExpression tag(
        QStringLiteral("<page width=\"[0-9.]+\" height=\"([0-9.]+)\">|<word xMin=\"[0-9.]+\" yMin=\"([0-9.]+)\" "
                       "xMax=\"[0-9.]+\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    int page = 0;
    for (auto it = tag.globalMatch(html); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++page;
            *pageHeight = m.captured(1).toDouble();
            continue;
        }
        words.push_back({page, m.captured(2).toDouble(), m.captured(3).toDouble(), m.captured(4)});
    }
    return words;
}

int Count(const QString& text, const QString& what) { return static_cast<int>(text.count(what)); }

class NoticesPdf : public ::testing::Test {
protected:
    QString WriteStaff(const QString& text) {
        const QString path = dir_.filePath(QStringLiteral("штат.csv"));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
        return path;
    }

    struct Outcome {
        int status;
        std::string out;
        std::string err;
    };

    // The notices are given on `given` (never today: the run must not depend on the day).
    Outcome Notices(const QStringList& files, const DateRange& range, const QString& output, const QString& staff = {},
                    const QString& given = QStringLiteral("01.04.2027")) {
        ReportRequest request;
        request.files = files;
        request.staffList = staff;
        request.output = output;
        request.header.documentDate = given;
        request.firstNumber = 41;
        request.header.organization = QStringLiteral("ООО «Ромашка»");
        request.header.hrPosition = QStringLiteral("Начальник отдела кадров");
        request.header.hrName = QStringLiteral("Кадрова К. К.");
        std::ostringstream out;
        std::ostringstream err;
        const int status = RunNotices(request, range, out, err);
        return {status, out.str(), err.str()};
    }

    QTemporaryDir dir_;
    QString pdf_ = dir_.filePath(QStringLiteral("уведомления.pdf"));
};

// Five notices: three pages, two on each but the last; each notice whole on its page with its
// employee, position and number, the sentence with the counted days and the signatures. The
// sheet of paper never says how late a notice is.
TEST_F(NoticesPdf, ReadBackPageByPage) {
    core::ScheduleTable table;
    SetEmployee(table, 1, QStringLiteral("Иванов Иван Иванович"), "");
    SetPeriod(table, 1, 1, "01052027", "14052027");  // 1 and 9 May are holidays: 12 days
    SetEmployee(table, 2, QStringLiteral("Петров Пётр Петрович"), "");
    SetPeriod(table, 2, 1, "03052027", "05052027");
    SetEmployee(table, 3, QStringLiteral("Сидоров Сидор"), "");
    SetPeriod(table, 3, 1, "04052027", "24052027");  // 21 days, 9 May inside: 20
    SetEmployee(table, 4, QStringLiteral("Кузнецова Анна"), "");
    SetPeriod(table, 4, 1, "05052027", "25052027");
    SetEmployee(table, 5, QStringLiteral("Орлов Олег"), "");
    SetPeriod(table, 5, 1, "06052027", "27052027");
    const QString file = WriteSchedule(QDir(dir_.path()), QStringLiteral("Бухгалтерия.grf"), table);
    const QString staff =
        WriteStaff(QStringLiteral("ФИО;Должность;Табельный номер;Подразделение\n"
                                  "Иванов Иван Иванович;Главный бухгалтер;0042;Бухгалтерия\n"));
    const Outcome run = Notices({file}, {Day(1, 5, 2027), Day(6, 5, 2027)}, pdf_, staff);
    ASSERT_EQ(run.status, kExitClean) << run.err;
    EXPECT_EQ(run.out, "Записаны уведомления о начале отпуска (5) «" + pdf_.toStdString() + "»\n");
    // Those the staff list lacks are told, and their notices have blanks to fill in.
    EXPECT_EQ(Count(QString::fromStdString(run.err), QStringLiteral("нет в списке сотрудников")), 4) << run.err;

    ASSERT_EQ(PageCount(pdf_), 3);
    const QString first = PageText(pdf_, 1);
    const QString second = PageText(pdf_, 2);
    const QString third = PageText(pdf_, 3);
    for (const QString& page : {first, second}) {
        EXPECT_EQ(Count(page, QStringLiteral("от 01.04.2027 о начале ежегодного оплачиваемого отпуска")), 2)
            << page.toStdString();
        EXPECT_EQ(
            Count(page, QStringLiteral("С уведомлением ознакомлен(а): ________ / ________ «__» ________ 20__ г.")), 2);
        EXPECT_EQ(Count(page, QStringLiteral("ООО «Ромашка» (наименование организации)")), 2);
        EXPECT_EQ(Count(page, QStringLiteral("Начальник отдела кадров (должность)")), 2);
        EXPECT_EQ(Count(page, QStringLiteral("Кадрова К. К.")), 2);
    }
    EXPECT_EQ(Count(third, QStringLiteral("УВЕДОМЛЕНИЕ")), 1);
    // Numbered in their order from the first number given.
    for (int number = 41; number <= 45; ++number) {
        EXPECT_EQ(Count(first + second + third, QStringLiteral("УВЕДОМЛЕНИЕ № %1 ").arg(number)), 1) << number;
    }
    // The employee addressed in the dative, under the position and the unit.
    EXPECT_TRUE(first.contains(
        QStringLiteral("Главный бухгалтер (должность) Бухгалтерия (структурное подразделение) Иванову Ивану "
                       "Ивановичу (фамилия, имя, отчество) 0042 (табельный номер)")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(
        QStringLiteral("Уведомляем Вас, что в соответствии с графиком отпусков на 2027 год Вам предоставляется "
                       "ежегодный основной оплачиваемый "
                       "отпуск продолжительностью 12 календарных дней с 01.05.2027 по 14.05.2027 включительно.")))
        << first.toStdString();
    EXPECT_TRUE(first.contains(QStringLiteral("Петрову Петру Петровичу")));
    EXPECT_TRUE(first.contains(
        QStringLiteral("продолжительностью 3 календарных дня с 03.05.2027 по 05.05.2027 включительно.")));
    EXPECT_TRUE(second.contains(QStringLiteral("Сидорову Сидору")));
    EXPECT_TRUE(second.contains(
        QStringLiteral("продолжительностью 20 календарных дней с 04.05.2027 по 24.05.2027 включительно.")));
    EXPECT_TRUE(second.contains(QStringLiteral("Кузнецовой Анне")));
    EXPECT_TRUE(third.contains(QStringLiteral("Орлову Олегу")));
    EXPECT_TRUE(third.contains(
        QStringLiteral("продолжительностью 21 календарный день с 06.05.2027 по 27.05.2027 включительно.")));
    for (const QString& page : {first, second, third}) {
        EXPECT_FALSE(page.contains(QStringLiteral("недел"))) << "no late mark on paper";
    }
}

// Names, positions and header fields of thousands of characters: shortened with «…», the notices
// drawn smaller, still two a page on either side of the cut line and none past the page's end.
TEST_F(NoticesPdf, LongTextsStayInTheirHalfOfThePage) {
    core::ScheduleTable table;
    for (int row = 1; row <= 3; ++row) {
        table.SetCell(core::kNameColumn, row, std::to_string(row) + std::string(5000, '\xc6'));  // «Ж»
        SetPeriod(table, row, 1, "01062027", "14062027");
    }
    const QString file = WriteSchedule(QDir(dir_.path()), QStringLiteral("long.grf"), table);
    ReportRequest request;
    request.files = {file};
    request.output = pdf_;
    request.header.organization = QStringLiteral("Организация ") + QString(3000, QChar(0x041E));
    request.header.hrPosition = QString(3000, QChar(0x0414));
    request.header.hrName = QString(3000, QChar(0x041A));
    request.header.documentDate = QStringLiteral("01.04.2027");
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunNotices(request, {Day(1, 6, 2027), Day(1, 6, 2027)}, out, err), kExitClean) << err.str();
    EXPECT_EQ(
        Count(QString::fromStdString(err.str()), QStringLiteral("ФИО длиннее 1000 знаков: в уведомлении сокращено")),
        3);

    ASSERT_EQ(PageCount(pdf_), 2);
    const QString first = PageText(pdf_, 1);
    EXPECT_EQ(Count(first, QStringLiteral("С уведомлением ознакомлен(а)")), 2);
    EXPECT_EQ(Count(first, QStringLiteral("…")), 2 * 4)
        << "each notice: the name, the organisation, the position and name of the signer";
    EXPECT_EQ(Count(PageText(pdf_, 2), QStringLiteral("С уведомлением ознакомлен(а)")), 1);

    double pageHeight = 0;
    const std::vector<Word> words = Words(pdf_, &pageHeight);
    const double bottomMarginPt = 10 / 25.4 * 72;
    double cut = -1;
    for (const Word& w : words) {
        if (w.page == 1 && w.text == QStringLiteral("✂")) {
            cut = (w.top + w.bottom) / 2;
        }
    }
    ASSERT_GT(cut, 0) << "the cut line on the page with two notices";
    EXPECT_NEAR(cut, pageHeight / 2, 2);
    int above = 0;
    int below = 0;
    for (const Word& w : words) {
        EXPECT_LE(w.bottom, pageHeight - bottomMarginPt + 0.5) << w.text.toStdString();
        if (w.page != 1 || w.text == QStringLiteral("✂")) {
            continue;
        }
        EXPECT_TRUE(w.bottom < cut || w.top > cut) << "nothing crosses the cut line: " << w.text.left(20).toStdString();
        if (w.text == QStringLiteral("ознакомлен(а):")) {
            (w.bottom < cut ? above : below)++;
        }
    }
    EXPECT_EQ(above, 1);
    EXPECT_EQ(below, 1);
}

// The exit status: 0 with every vacation of the range given its notice, 1 when some period there
// gets none (named on the error stream, the others written), 2 when nothing is written.
TEST_F(NoticesPdf, ExitStatuses) {
    core::ScheduleTable table;
    SetEmployee(table, 1, QStringLiteral("Иванов Иван"), "");
    SetPeriod(table, 1, 1, "01062027", "14062027");
    SetPeriod(table, 1, 2, "31062027", "10072027");  // 31 June: no such day
    SetEmployee(table, 2, QStringLiteral("Петров Пётр"), "");
    SetPeriod(table, 2, 1, "20072027", "10072027");  // the end before the start
    const QString file = WriteSchedule(QDir(dir_.path()), QStringLiteral("отдел.grf"), table);
    struct Case {
        const char* name;
        QStringList files;
        DateRange range;
        QString output;
        int status;
        int notices;        // in the document; 0: none written
        const char* error;  // a part of the error stream; empty: nothing there
        QString given = QStringLiteral("01.04.2027");
    };
    const QString missingFolder = dir_.filePath(QStringLiteral("нет/уведомления.pdf"));
    const Case cases[] = {
        {"EveryVacationGetsItsNotice", {file}, {Day(1, 6, 2027), Day(14, 6, 2027)}, pdf_, kExitClean, 1, ""},
        {"ThirteenDaysAheadIsLateButWritten",
         {file},
         {Day(1, 6, 2027), Day(14, 6, 2027)},
         pdf_,
         kExitProblems,
         1,
         "уведомление об отпуске №1 с 01.06.2027 дано 19.05.2027 — за 13 дн., меньше чем за две недели до начала",
         QStringLiteral("19.05.2027")},
        {"FourteenDaysAheadIsInTime",
         {file},
         {Day(1, 6, 2027), Day(14, 6, 2027)},
         pdf_,
         kExitClean,
         1,
         "",
         QStringLiteral("18.05.2027")},
        {"OneCannotBeGivenOne",
         {file},
         {Day(1, 6, 2027), Day(5, 7, 2027)},
         pdf_,
         kExitProblems,
         1,
         "«31.06.2027» нет в календаре — уведомление не составлено"},
        {"NoneCanBeGivenOne",
         {file},
         {Day(15, 7, 2027), Day(25, 7, 2027)},
         pdf_,
         kExitFailure,
         0,
         "ни одному отпуску, который начинается с 15.07.2027 по 25.07.2027, уведомление составить нельзя"},
        {"NoVacationStartsInTheRange",
         {file},
         {Day(1, 8, 2027), Day(31, 8, 2027)},
         pdf_,
         kExitFailure,
         0,
         "с 01.08.2027 по 31.08.2027 не начинается ни один отпуск"},
        {"AFileThatCannotBeRead",
         {file, dir_.filePath(QStringLiteral("нет.grf"))},
         {Day(1, 6, 2027), Day(14, 6, 2027)},
         pdf_,
         kExitFailure,
         0,
         "файл не найден"},
        {"ADocumentThatCannotBeSaved",
         {file},
         {Day(1, 6, 2027), Day(14, 6, 2027)},
         missingFolder,
         kExitFailure,
         0,
         "папка не найдена"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(pdf_);
        const Outcome run = Notices(c.files, c.range, c.output, {}, c.given);
        EXPECT_EQ(run.status, c.status) << run.err;
        if (*c.error == '\0') {
            EXPECT_EQ(run.err, "");
        } else {
            EXPECT_NE(run.err.find(c.error), std::string::npos) << run.err;
        }
        EXPECT_EQ(QFile::exists(c.output), c.notices > 0);
        EXPECT_EQ(run.out.empty(), c.notices == 0) << run.out;
        if (c.notices > 0) {
            EXPECT_EQ(Count(PageText(c.output, 1), QStringLiteral("УВЕДОМЛЕНИЕ")), c.notices);
        }
    }
}

// A document that cannot be written leaves the file that stood there as it was.
TEST_F(NoticesPdf, AFailedSaveKeepsTheOldFile) {
    core::ScheduleTable table;
    SetEmployee(table, 1, QStringLiteral("Иванов Иван"), "");
    SetPeriod(table, 1, 1, "01062027", "14062027");
    const QString file = WriteSchedule(QDir(dir_.path()), QStringLiteral("отдел.grf"), table);
    const QString blocked = dir_.filePath(QStringLiteral("папка.pdf"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("папка.pdf")));
    const Outcome run = Notices({file}, {Day(1, 6, 2027), Day(14, 6, 2027)}, blocked);
    EXPECT_EQ(run.status, kExitFailure);
    EXPECT_NE(run.err.find("Не удалось"), std::string::npos) << run.err;
    EXPECT_TRUE(QFileInfo(blocked).isDir());
    EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace report
