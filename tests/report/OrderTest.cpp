// The order T-6a for the vacations starting in a range: its lines (sorted by unit and name, the
// kinds of leave, the working year from the hire date), what it leaves out, the PDF read back
// page by page (the column header on every page, nothing cut) and the workbook's real date and
// number cells; the command line's run with its exit statuses.
#include <gtest/gtest.h>

#include <sstream>

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QLineEdit>
#include <QListWidget>
#include <QSettings>

#include "platform/Seams.h"
#include "report/CommandLineRun.h"
#include "report/T6aExport.h"
#include "report/T6aForm.h"
#include "report/dialogs/OrderDialog.h"
#include "report/dialogs/PlanFilesBox.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/DateTyping.h"

namespace report {
namespace {

using reporttest::Day;
using reporttest::SetEmployee;
using reporttest::SetPeriod;

// Each test gets a fixture of its own, so the two schedules and the staff list are written anew
// into a fresh temporary folder and a test may change its request without touching the next one.
// The rows are chosen together with the staff list: expected days, working years and problems in
// the tests all follow from these dates.
class Order : public ::testing::Test {
protected:
    Order() {
        core::ScheduleTable accounts;
        SetEmployee(accounts, 1, QStringLiteral("Яковлев Яков Яковлевич"), "");
        SetPeriod(accounts, 1, 1, "01062027", "05072027");  // 35 days, 12 June a holiday: 28 basic, 6 additional
        SetEmployee(accounts, 2, QStringLiteral("Аксёнова Анна Ильинична"), "");
        SetPeriod(accounts, 2, 1, "15062027", "28062027");
        SetPeriod(accounts, 2, 2, "12062027", "12062027");  // Russia Day alone: no vacation day
        SetEmployee(accounts, 3, QStringLiteral("Борисов Борис"), "");
        SetPeriod(accounts, 3, 1, "10062027", "23062027");  // before his hire date; 12 June inside: 13
        SetPeriod(accounts, 3, 2, "01072027", "14072027");  // after the range
        core::ScheduleTable shop;
        // Starts on 20 June and ends on 3 July, after the range: a vacation is picked by its start
        // alone and then enters the order whole, with all 14 days.
        SetEmployee(shop, 1, QStringLiteral("Васильев Василий"), "");
        SetPeriod(shop, 1, 1, "20062027", "03072027");
        // The order matters: ExitStatuses takes files_[1] as the schedule of the shop.
        files_ = {reporttest::WriteSchedule(QDir(dir_.path()), QStringLiteral("buh.grf"), accounts),
                  reporttest::WriteSchedule(QDir(dir_.path()), QStringLiteral("ceh.grf"), shop)};
        // Each row sets up one case of the working year: an ordinary hire date, one on 29
        // February, one later than the vacation itself, and none at all.
        staff_ = reporttest::WriteText(
            QDir(dir_.path()), QStringLiteral("штат.csv"),
            QStringLiteral("ФИО;Должность;Табельный номер;Подразделение;Дата приёма;Основной отпуск;"
                           "Дополнительный отпуск\n"
                           "Яковлев Яков Яковлевич;Главный бухгалтер;101;Бухгалтерия;15.03.2019;28;7\n"
                           "Аксёнова Анна Ильинична;Кассир;102;Бухгалтерия;29.02.2016;28;\n"
                           "Борисов Борис;Бухгалтер;103;Бухгалтерия;01.07.2027;28;\n"
                           "Васильев Василий;Токарь;201;Цех;;28;\n")
                .toUtf8());
    }

    // Returns a fresh request by value, which a test then adapts. The tests ask for a PDF or a
    // workbook by nothing but the ending of the output path.
    ReportRequest Request(const QString& output) const {
        ReportRequest request;
        request.files = files_;
        request.staffList = staff_;
        request.output = output;
        request.header.organization = QStringLiteral("ООО «Ромашка»");
        request.header.okpo = QStringLiteral("12345678");
        request.header.documentNumber = QStringLiteral("45-о");
        request.header.documentDate = QStringLiteral("18.05.2027");
        request.header.headPosition = QStringLiteral("Генеральный директор");
        request.header.headName = QStringLiteral("Главный И. И.");
        return request;
    }

    // Reads the schedules and the staff list as a run would; the output path stays empty, as
    // nothing is written from the plan here.
    std::unique_ptr<YearPlan> Plan() const { return ReadPlan(Request({})); }

    // The seams outlive a test, while the lambdas put into them hold references to the test's
    // local variables. Without the reset a later test could call into variables that are gone.
    // This runs after a failed ASSERT too.
    void TearDown() override { platform::ResetSeams(); }

    QTemporaryDir dir_;
    QStringList files_;
    QString staff_;
    // Both ends belong to the range: ExitStatuses finds a vacation with a range of one single day.
    const DateRange june_{Day(1, 6, 2027), Day(30, 6, 2027)};
};

TEST_F(Order, LinesByUnitAndNameWithTheKindsOfLeaveAndTheWorkingYear) {
    const auto plan = Plan();
    const T6aForm form(*plan, june_, Request({}).header);
    QStringList lines;
    // One string per line, its cells parted by bars, so that an empty cell still shows as two bars
    // in a row and a blank working year or kind of leave is compared as well.
    for (const T6aLine& line : form.Lines()) {
        QStringList cells(line.cells.begin(), line.cells.end());
        lines << cells.join(QLatin1Char('|'));
    }
    // The schedule has Яковлев first; the order sorts Бухгалтерия before Цех and the names within
    // each. Аксёнова was hired on 29.02.2016: 2027 has no such day, so her year starts on
    // 01.03.2027 and ends on 28.02.2028, the day before the next 29 February. Яковлев has 35 days
    // less the holiday, 34: 28 fill the basic leave and the other 6 are additional, though the
    // list grants him 7.
    const QStringList expected = {
        "Аксёнова Анна Ильинична|102|Бухгалтерия|Кассир|01.03.2027|28.02.2028|14|||14|15.06.2027|28.06.2027|",
        "Борисов Борис|103|Бухгалтерия|Бухгалтер|||13|||13|10.06.2027|23.06.2027|",
        "Яковлев Яков Яковлевич|101|Бухгалтерия|Главный бухгалтер|15.03.2027|14.03.2028|28|ежегодный "
        "дополнительный оплачиваемый|6|34|01.06.2027|05.07.2027|",
        "Васильев Василий|201|Цех|Токарь|||14|||14|20.06.2027|03.07.2027|",
    };
    EXPECT_EQ(lines, expected);
    const QString said = [&] {
        QStringList texts;
        for (const Problem& problem : form.Problems()) {
            texts << ProblemLine(problem);
        }
        return texts.join(QLatin1Char('\n'));
    }();
    // This period is the only one of the range without a line above: with no vacation days it is
    // left out, not written with a zero.
    EXPECT_TRUE(
        said.contains(QStringLiteral("отпуск №2: 12.06.2027–12.06.2027 — одни нерабочие праздничные дни, "
                                     "дней отпуска нет — в приказ не включён")))
        << said.toStdString();
    // A missing working year does not drop the vacation: this line and the next man's stand in the
    // order with both cells of the period blank, and the problem tells why.
    EXPECT_TRUE(said.contains(
        QStringLiteral("отпуск №1 с 10.06.2027 начинается раньше даты приёма 01.07.2027: период работы в приказе не "
                       "заполнен")));
    EXPECT_TRUE(said.contains(
        QStringLiteral("Васильев Василий: нет даты приёма в списке сотрудников: период работы в приказе не заполнен")));
}

// Sixty vacations over three pages: the column header and its numbers on every page, each line
// whole on one page, the head's signature on the last.
TEST_F(Order, ThePdfRepeatsTheColumnHeaderAndCutsNothing) {
    core::ScheduleTable big;
    for (int row = 1; row <= 20; ++row) {
        SetEmployee(
            big, row,
            QStringLiteral("Сотрудник%1 Длиннофамильный-Двойной Иван Петрович").arg(row, 2, 10, QLatin1Char('0')), "");
        for (int k = 1; k <= 3; ++k) {
            // The starts run from 8 June (k = 1, row 5) to 26 June (k = 3, row 4) and each
            // vacation lasts three days, so all 60 lie in June and no two of one employee overlap.
            // Those from 12 to 14 June lose the holiday but keep two days, so none is left out.
            const QDate start = QDate(2027, 6, 1).addDays(k * 7 + row % 5);
            SetPeriod(big, row, k, start.toString(QStringLiteral("ddMMyyyy")).toStdString(),
                      start.addDays(2).toString(QStringLiteral("ddMMyyyy")).toStdString());
        }
    }
    ReportRequest request = Request(dir_.filePath(QStringLiteral("t6a.pdf")));
    request.files = {reporttest::WriteSchedule(QDir(dir_.path()), QStringLiteral("big.grf"), big)};
    // With the staff list cleared the unit has to come from here, keyed by the schedule's path.
    // Without a list the missing hire dates are no problem either, and the run is expected to end
    // clean.
    request.units = {{request.files.front(), QStringLiteral("Отдел информационных технологий и связи")}};
    request.staffList.clear();
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunOrder(request, june_, out, err), kExitClean) << err.str();
    // The -layout option keeps the cells of a table row side by side on one text line, which both
    // patterns below rely on. pdftotext ends every page with a form feed, the last one too, hence
    // the skipped empty part.
    const QStringList pages =
        QString::fromUtf8(reporttest::ToolOutput(QStringLiteral("pdftotext"),
                                                 {QStringLiteral("-layout"), request.output, QStringLiteral("-")}))
            .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    // With a single page the repeated header would prove nothing, and front() and last() below
    // need a page to exist.
    ASSERT_GE(pages.size(), 2);
    static const QRegularExpression numbers(
        QStringLiteral("\\b1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8\\s+9\\s+10\\s+11\\s+12\\s+13\\b"));
    int starts = 0;
    for (const QString& page : pages) {
        EXPECT_TRUE(numbers.match(page).hasMatch()) << "the column header on every page";
        // Start and end are matched as a pair within one page's text, so a pair torn apart by a
        // page break would be missing from the sum of 20 × 3. Working years cannot be counted by
        // mistake, as they are blank without hire dates.
        starts += static_cast<int>(
            page.count(QRegularExpression(QStringLiteral("\\d\\d\\.06\\.2027\\s+\\d\\d\\.0[67]\\.2027"))));
    }
    EXPECT_EQ(starts, 60) << "every vacation's start and end, once";
    EXPECT_TRUE(pages.front().contains(QStringLiteral("ПРИКАЗ")));
    EXPECT_TRUE(pages.front().contains(QStringLiteral("0301019")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Руководитель организации")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Главный И. И.")));
}

TEST_F(Order, TheWorkbookHoldsRealDatesAndNumbers) {
    const QString path = dir_.filePath(QStringLiteral("t6a.xlsx"));
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunOrder(Request(path), june_, out, err), kExitProblems) << "the holiday and the hire dates are named";
    EXPECT_NE(err.str().find("в приказ не включён"), std::string::npos);
    // Not const, because operator[] adds an empty cell for a missing reference: a cell that was
    // not written then fails its comparison and does not stop the test.
    std::map<QString, reporttest::Cell> cells = reporttest::SheetCells(path, 1);
    const QStringList formats = reporttest::StyleFormats(path);
    // The first line (row 18): Аксёнова, her working year and her vacation as date cells.
    EXPECT_EQ(cells[QStringLiteral("A18")].value, QStringLiteral("Аксёнова Анна Ильинична"));
    // The workbook stores a date as a count of days: 1 January 2027 is 46388, and the 59 days of
    // January and February make it 46447. Only the style's number format turns that into a date on
    // the screen, so the format is checked too.
    EXPECT_EQ(cells[QStringLiteral("E18")].value, QStringLiteral("46447"));  // 01.03.2027
    EXPECT_EQ(formats.value(cells[QStringLiteral("E18")].style), QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(cells[QStringLiteral("K18")].value, QStringLiteral("46553"));  // 15.06.2027
    EXPECT_EQ(cells[QStringLiteral("K18")].type, QString()) << "a number, not a text";
    EXPECT_EQ(cells[QStringLiteral("G18")].value, QStringLiteral("14"));
    EXPECT_EQ(cells[QStringLiteral("J18")].value, QStringLiteral("14"));
    // Row 20 is the third line of the order: Аксёнова is in 18, Борисов in 19.
    EXPECT_EQ(cells[QStringLiteral("I20")].value, QStringLiteral("6"));   // Яковлев's additional days
    EXPECT_EQ(cells[QStringLiteral("M17")].value, QStringLiteral("13"));  // the column numbers
    const QString workbook = QString::fromUtf8(reporttest::ToolOutput(
        QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/workbook.xml")}));
    // The reserved name under which a workbook keeps the rows repeated on each printed page; it
    // stands in workbook.xml beside the names of the sheets.
    EXPECT_TRUE(workbook.contains(QStringLiteral("_xlnm.Print_Titles")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Проверка\"")));
}

TEST_F(Order, ExitStatuses) {
    struct Case {
        const char* name;
        DateRange range;
        QString output;
        int status;
        const char* error;
    };
    // Every case has an output path of its own, so a document left by an earlier case cannot pass
    // for the one expected. In the last case the only start is Аксёнова's holiday: the range is
    // not empty, yet nothing remains for the order, which makes it a failure and not just a
    // problem.
    const Case cases[] = {
        {"Clean", {Day(1, 6, 2027), Day(1, 6, 2027)}, dir_.filePath(QStringLiteral("a.pdf")), kExitClean, ""},
        {"SomeLeftOut", june_, dir_.filePath(QStringLiteral("b.pdf")), kExitProblems, "в приказ не включён"},
        {"NothingStarts",
         {Day(1, 8, 2027), Day(31, 8, 2027)},
         dir_.filePath(QStringLiteral("c.pdf")),
         kExitFailure,
         "Приказ не записан: с 01.08.2027 по 31.08.2027 не начинается ни один отпуск"},
        {"OnlyAHoliday",
         {Day(12, 6, 2027), Day(12, 6, 2027)},
         dir_.filePath(QStringLiteral("d.pdf")),
         kExitFailure,
         "ни один отпуск, который начинается с 12.06.2027 по 12.06.2027, в приказ включить нельзя"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream err;
        ReportRequest request = Request(c.output);
        request.units = {{files_[1], QStringLiteral("Цех")}};
        EXPECT_EQ(RunOrder(request, c.range, out, err), c.status) << err.str();
        // A run with problems still writes its document with the lines that could be included;
        // only a failure leaves no file.
        EXPECT_EQ(QFile::exists(c.output), c.status != kExitFailure);
        // An empty text needs its own branch, since find("") succeeds in any string and would let
        // unexpected messages through.
        if (*c.error == '\0') {
            EXPECT_EQ(err.str(), "");
        } else {
            EXPECT_NE(err.str().find(c.error), std::string::npos) << err.str();
        }
    }
}

TEST_F(Order, EveryButtonOfTheDialogHasAnAltKeyOfItsOwn) {
    // The settings live in the test's folder, so the user's own are neither read nor changed. The
    // day is handed to the dialog: 18 May and 14 days give the 1 June expected below.
    QSettings settings(dir_.filePath(QStringLiteral("settings.ini")), QSettings::IniFormat);
    OrderDialog dialog(settings, core::ScheduleTable(), QString(), QDate(2027, 5, 18));
    reporttest::ExpectOwnButtonKeys(dialog);
    EXPECT_EQ(dialog.Range().from, Day(1, 6, 2027));
    testsupport::ShowActive(&dialog);
    reporttest::ExpectLaidOutForContent(dialog);
}

// From the window: the dialog with the open schedule and its unit, the order's number and date,
// then the workbook named; a cancelled dialog writes nothing.
TEST_F(Order, TheDialogWritesTheOrderOfTheOpenSchedule) {
    // RunOrderDialog takes no settings, so the defaults of the whole process are pointed at the
    // temporary folder before the dialog is made.
    QSettings::setDefaultFormat(QSettings::IniFormat);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dir_.path());
    const reporttest::FixedToday fixed(Day(18, 5, 2027));
    const QString path = dir_.filePath(QStringLiteral("приказ.xlsx"));
    // The schedule exists in memory only and no file stands at its path; the path serves as the
    // key of its unit and gives the folder for the suggested name.
    core::ScheduleTable open;
    SetEmployee(open, 1, QStringLiteral("Петров Пётр Петрович"), "");
    SetPeriod(open, 1, 1, "07062027", "20062027");  // 12 June inside: 13 days
    QString suggested;
    // Stands in for showing the dialog and waiting for the user: it fills in the fields and
    // returns true for an accepted dialog, false for a cancelled one.
    platform::CurrentSeams().runDialog = [&](QDialog& shown) {
        auto* dialog = qobject_cast<OrderDialog*>(&shown);
        EXPECT_NE(dialog, nullptr);
        // EXPECT_NE does not stop the test, and ASSERT_NE cannot be used in a function that
        // returns a value, so the null pointer is turned away by hand.
        if (dialog == nullptr) {
            return false;
        }
        EXPECT_EQ(dialog->Range().from, Day(1, 6, 2027));  // two to four weeks after today
        EXPECT_EQ(dialog->Range().to, Day(15, 6, 2027));
        dialog->Files().SetUnit(QStringLiteral("/x/Склад.grf"), QStringLiteral("Склад № 1"));
        dialog->findChild<QLineEdit*>(QStringLiteral("orderNumberEdit"))->setText(QStringLiteral("45-о"));
        // The order's date typed as the main window's edits take it.
        testsupport::ShowActive(dialog);
        auto* date = dialog->findChild<QLineEdit*>(QStringLiteral("orderDateEdit"));
        EXPECT_EQ(date->text(), QStringLiteral("18.05.2027"));
        testsupport::ClickAndTypeDate(date, QStringLiteral("17052027"));
        EXPECT_EQ(date->text(), QStringLiteral("17.05.2027"));
        EXPECT_EQ(dialog->findChild<QListWidget*>(QStringLiteral("orderLines"))->count(), 1);
        // Takes the place of the file chooser and so has to be set before accept(). It notes the
        // offered PDF name but answers with an .xlsx path: the path the user gives decides the
        // format.
        dialog->askOrderPath = [&](QWidget*, const QString& offered) -> std::optional<QString> {
            suggested = offered;
            return path;
        };
        dialog->accept();
        return true;
    };
    QStringList written;
    platform::CurrentSeams().showWrittenFile = [&](QWidget*, const QString& file) { written << file; };
    RunOrderDialog(nullptr, open, QStringLiteral("/x/Склад.grf"));
    EXPECT_EQ(written, QStringList{path});
    EXPECT_EQ(suggested, QStringLiteral("/x/Приказ об отпусках с 01.06.2027 по 15.06.2027.pdf"));
    std::map<QString, reporttest::Cell> cells = reporttest::SheetCells(path, 1);
    EXPECT_EQ(cells[QStringLiteral("A18")].value, QStringLiteral("Петров Пётр Петрович"));
    EXPECT_EQ(cells[QStringLiteral("C18")].value, QStringLiteral("Склад № 1"));
    EXPECT_EQ(cells[QStringLiteral("J18")].value, QStringLiteral("13"));
    EXPECT_EQ(cells[QStringLiteral("E8")].value, QStringLiteral("45-о"));
    EXPECT_EQ(cells[QStringLiteral("G8")].value, QStringLiteral("46524"));  // 17.05.2027, as its field showed it

    platform::CurrentSeams().runDialog = [](QDialog&) { return false; };
    // The first run's workbook has to go first, or the check below would find it and say nothing
    // about the cancelled dialog.
    QFile::remove(path);
    RunOrderDialog(nullptr, open, QStringLiteral("/x/Склад.grf"));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_EQ(written.size(), 1);
}

}  // namespace
}  // namespace report
