// The viewer as the main program starts it: a request in the working folder, the window that
// answers it, and the print and PDF buttons.
#include <gtest/gtest.h>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <functional>
#include <optional>
#include <ostream>
#include <string>

#include <unistd.h>

#include "core/ScheduleFile.h"
#include "core/ScheduleTable.h"
#include "core/ViewerRequestFile.h"
#include "fileio/HandedFile.h"
#include "platform/Seams.h"
#include "tests/viewer/ViewerTestSupport.h"
#include "viewer/HelpView.h"
#include "viewer/ScheduleView.h"
#include "viewer/ViewerConstants.h"
#include "viewer/ViewerError.h"
#include "viewer/ViewerLauncher.h"

namespace viewer {
namespace {

using testing::Cp1251;
using testing::WriteFile;

// Opens the viewer through ViewerLauncher against two temporary folders and checks the window it
// returns. work_ holds the request "hlp" and the print list it names, while program_ stands for
// the folder beside the viewer, where help.txt is looked for. A test writes its files first, then
// opens the window, finds controls by object name and reads or clicks them. Dialogs are answered
// through shared seams, which must be set before the click that needs them.
class ViewerWindowTest : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, so no test writes into a folder that
    // could not be made.
    void SetUp() override { ASSERT_TRUE(work_.isValid() && program_.isValid()); }
    // The lambdas given to UseSeams capture locals of the test body by reference, and those are
    // gone by now. The reset also runs after a failed ASSERT, so the next test cannot call into
    // them.
    void TearDown() override { platform::ResetSeams(); }

    // The dialogs and the message box of the view, answered by the test.
    static void UseSeams(std::function<std::optional<QString>(QWidget*, const QString&)> askPdfPath,
                         std::function<bool(QWidget*, QPrinter&)> askPrinter,
                         std::function<void(QWidget*, const QString&)> showError) {
        // Taken by reference so that the assignments reach the shared seams; a copy would leave
        // the view with the old ones.
        platform::Seams& seams = platform::CurrentSeams();
        seams.askPdfPath = std::move(askPdfPath);
        seams.askPrinter = std::move(askPrinter);
        seams.showError = std::move(showError);
    }

    void writeWork(const QString& name, const QByteArray& bytes) const {
        WriteFile(QDir(work_.path()).filePath(name), bytes);
    }
    // A request is a file name, "+", a title and a second line with a number; the requests here
    // pair 1 with a print list and 0 with the help. The list itself comes from a fixture file,
    // copied under the name the request gives.
    void requestPrint() const {
        writeWork(QStringLiteral("hlp"), Cp1251(QStringLiteral("temp.fl+График отпусков\r\n1\r\n")));
        writeWork(QStringLiteral("temp.fl"), testing::ReadFile(testing::FixturePath(QStringLiteral("temp.fl"))));
    }
    // The caller owns the window, so it has to stay in a local for as long as any control found
    // inside it is used.
    std::unique_ptr<QWidget> open() const { return ViewerLauncher::open(work_.path(), program_.path()); }
    // Gives the message of a failed start. If the window opens it is destroyed at once and the
    // result is a null string, which fails the callers' checks on the message. Exceptions other
    // than ViewerError pass through and fail the test.
    QString openError() const {
        try {
            open();
        } catch (const ViewerError& error) {
            return error.message();
        }
        return {};
    }

    // Each test gets a new fixture, and both folders are deleted with it, so no request is carried
    // over to another test.
    QTemporaryDir work_;
    QTemporaryDir program_;
};

TEST_F(ViewerWindowTest, PrintRequestShowsTheScheduleTable) {
    requestPrint();
    const auto window = open();
    auto* view = qobject_cast<ScheduleView*>(window.get());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->windowTitle().startsWith(QStringLiteral("График отпусков")));
    auto* table = view->findChild<QTableWidget*>(QStringLiteral("scheduleTable"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 9);
    EXPECT_EQ(table->item(0, 0)->text(), QStringLiteral("1"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("Иванов Иван Иванович"));
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("с 01/02/2008 по 14/02/2008\nс 10/07/2008 по 30/07/2008"));
    // The lines of this cell match the periods of the cell before it, with both end days counted:
    // 1 to 14 February is 14 days, 10 to 30 July is 21, and the total in the next column is 14 +
    // 21 = 35.
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("14\n21"));
    EXPECT_EQ(table->item(0, 4)->text(), QStringLiteral("35"));
    EXPECT_EQ(table->horizontalHeaderItem(5)->text(), QStringLiteral("2008 год"));
    // The second period has a start but no end. It still takes a line in both cells, with a dash
    // for its day count, so dates and counts stay level.
    EXPECT_EQ(table->item(2, 2)->text(), QStringLiteral("с 01/06/2008 по 14/06/2008\nс 15/09/2008"));
    EXPECT_EQ(table->item(2, 3)->text(), QStringLiteral("14\n—"));
    // Each employee's timeline is drawn in the last column: bars where there are periods only.
    view->show();
    // The viewport is grabbed rather than the whole table because visualRect gives cell positions
    // in viewport coordinates.
    const QImage picture = table->viewport()->grab().toImage();
    // Counts the pixels of the row's last cell that have exactly the bar colour. Blended edge
    // pixels are missed, which does no harm because the results are only compared with zero.
    const auto barPixels = [&](int row) {
        const QRect cell = table->visualRect(table->model()->index(row, 5));
        int count = 0;
        // QRect's bottom and right are the last row and column inside the rectangle, hence <=: a
        // cell with top 10 and height 20 has bottom 29.
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            for (int x = cell.left(); x <= cell.right(); ++x) {
                count += QColor(picture.pixel(x, y)) == kBarColour ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(barPixels(0), 0);
    EXPECT_EQ(barPixels(6), 0) << "Новикова has no periods";
}

TEST_F(ViewerWindowTest, PdfButtonSavesThePagesAndSaysWhere) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    requestPrint();
    const auto window = open();
    auto* view = qobject_cast<ScheduleView*>(window.get());
    ASSERT_NE(view, nullptr);
    const QString pdf = QDir(work_.path()).filePath(QStringLiteral("график.pdf"));
    QStringList errors;
    // Returning a path stands for the user picking that file; the printer answer is not needed in
    // this test and just declines.
    UseSeams([&](QWidget*, const QString&) { return std::optional<QString>(pdf); },
             [](QWidget*, QPrinter&) { return false; }, [&](QWidget*, const QString& message) { errors << message; });
    // The click is delivered before mouseClick returns, and the checks below count on the PDF
    // being written within it.
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("pdfButton")), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    const QString text = testing::PdfText(pdf).value();
    EXPECT_TRUE(text.contains(QStringLiteral("Иванов Иван Иванович"))) << text.toStdString();
    EXPECT_TRUE(view->findChild<QLabel*>(QStringLiteral("statusLabel"))->text().contains(pdf));
}

TEST_F(ViewerWindowTest, PdfSaveFailureIsShownAndCancelWritesNothing) {
    requestPrint();
    const auto window = open();
    auto* view = qobject_cast<ScheduleView*>(window.get());
    ASSERT_NE(view, nullptr);
    // Empty stands for a cancelled dialog. The seam reads this variable by reference, so assigning
    // it later changes the answer for the second click without setting the seams again.
    std::optional<QString> chosen;
    QStringList errors;
    UseSeams([&](QWidget*, const QString&) { return chosen; }, [](QWidget*, QPrinter&) { return false; },
             [&](QWidget*, const QString& message) { errors << message; });
    auto* button = view->findChild<QPushButton*>(QStringLiteral("pdfButton"));

    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty());
    // The two files are the request and the list that requestPrint wrote; a third would mean that
    // cancelling still saved something.
    EXPECT_EQ(QDir(work_.path()).entryList(QDir::Files).size(), 2);

    // The subfolder in this path does not exist, so the save has to fail.
    chosen = QDir(work_.path()).filePath(QStringLiteral("нет/такой.pdf"));
    QTest::mouseClick(button, Qt::LeftButton);
    // The first click left the list empty, so this one message belongs to the failed save. ASSERT
    // is needed because first() requires a non-empty list.
    ASSERT_EQ(errors.size(), 1);
    // "папк" is the stem shared by the case forms of the word for folder, so the check does not
    // depend on the ending the message uses.
    EXPECT_TRUE(errors.first().contains(QStringLiteral("такой.pdf")) && errors.first().contains(QStringLiteral("папк")))
        << errors.first().toStdString();
}

TEST_F(ViewerWindowTest, PrintButtonSendsThePagesToThePrinter) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    requestPrint();
    const auto window = open();
    auto* view = qobject_cast<ScheduleView*>(window.get());
    ASSERT_NE(view, nullptr);
    // The print dialog's choice stands in: print to a PDF file.
    const QString printed = QDir(work_.path()).filePath(QStringLiteral("printed.pdf"));
    bool asked = false;
    UseSeams([](QWidget*, const QString&) { return std::optional<QString>(); },
             [&](QWidget*, QPrinter& printer) {
                 asked = true;
                 // Checked inside the dialog's answer, which shows that landscape is set before
                 // the user is asked.
                 EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Landscape);
                 // The printer is passed by reference, so switching it to a PDF file here
                 // redirects the pages the view prints next. Returning true stands for accepting
                 // the dialog.
                 printer.setOutputFormat(QPrinter::PdfFormat);
                 printer.setOutputFileName(printed);
                 return true;
             },
             [](QWidget*, const QString& message) { ADD_FAILURE() << message.toStdString(); });
    QTest::mouseClick(view->findChild<QPushButton*>(QStringLiteral("printButton")), Qt::LeftButton);
    // Stops here if the dialog was never reached, since there would then be no printed file to
    // read.
    ASSERT_TRUE(asked);
    const QString text = testing::PdfText(printed).value();
    EXPECT_TRUE(text.contains(QStringLiteral("с 20/02/2008 по 04/04/2008"))) << text.toStdString();
}

// The help is the program's own, beside the viewer: a help.txt left in the work folder (by
// anyone who can write there) is never shown in its place.
TEST_F(ViewerWindowTest, HelpRequestShowsOnlyTheTextBesideTheViewer) {
    writeWork(QStringLiteral("hlp"), Cp1251(QStringLiteral("help.txt+Помощь\r\n0\r\n")));
    // The two help files differ in text, so the text in the window tells which one was read.
    writeWork(QStringLiteral("help.txt"), Cp1251(QStringLiteral("Подложенная справка")));
    WriteFile(QDir(program_.path()).filePath(QStringLiteral("help.txt")), Cp1251(QStringLiteral("Справка программы")));
    const auto window = open();
    ASSERT_NE(qobject_cast<HelpView*>(window.get()), nullptr);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Помощь"));
    auto* text = window->findChild<QTextEdit*>(QStringLiteral("helpText"));
    ASSERT_NE(text, nullptr);
    EXPECT_TRUE(text->isReadOnly());
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Справка программы"));

    // The copy in the work folder is still there, so the error that follows shows it is not used
    // as a fallback either.
    ASSERT_TRUE(QFile::remove(QDir(program_.path()).filePath(QStringLiteral("help.txt"))));
    const QString missing = openError();
    EXPECT_TRUE(missing.startsWith(QStringLiteral("Не найден файл справки «help.txt» в папке программы")))
        << missing.toStdString();
}

// Escape closes either viewer window, with the focus on any of its controls.
struct EscapeCase {
    // Also becomes part of the test's name, so it may hold only ASCII letters and digits.
    const char* name;
    bool print;         // the print view, else the help
    const char* focus;  // object name of the control holding the focus
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EscapeCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const EscapeCase& c, std::ostream* out) { *out << c.name; }

// WithParamInterface adds only GetParam; TestWithParam would bring in a second ::testing::Test
// base beside the one from ViewerWindowTest.
class ViewerEscape : public ViewerWindowTest, public ::testing::WithParamInterface<EscapeCase> {};

TEST_P(ViewerEscape, ClosesTheWindow) {
    const EscapeCase& c = GetParam();
    if (c.print) {
        requestPrint();
    } else {
        writeWork(QStringLiteral("hlp"), Cp1251(QStringLiteral("help.txt+Помощь\r\n0\r\n")));
        WriteFile(QDir(program_.path()).filePath(QStringLiteral("help.txt")), Cp1251(QStringLiteral("Справка")));
    }
    const auto window = open();
    window->show();
    window->activateWindow();
    // A widget reports hasFocus only while its window is active, so the focus checks below need
    // this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* focus = window->findChild<QWidget*>(QString::fromLatin1(c.focus));
    ASSERT_NE(focus, nullptr) << c.focus;
    focus->setFocus();
    ASSERT_TRUE(focus->hasFocus());

    // The keys go to the focused control, not to the window, so a control that swallowed Escape
    // would fail the test. The visibility check between them proves that it is Escape that closes
    // the window.
    QTest::keyClick(focus, Qt::Key_A);  // any other key leaves it open
    EXPECT_TRUE(window->isVisible());
    QTest::keyClick(focus, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible());
}

// The prefix and the case name make up the full name, such as
// Table/ViewerEscape.ClosesTheWindow/HelpText.
INSTANTIATE_TEST_SUITE_P(Table, ViewerEscape,
                         ::testing::Values(EscapeCase{"HelpText", false, "helpText"},
                                           EscapeCase{"PrintTable", true, "scheduleTable"},
                                           EscapeCase{"PrintButton", true, "printButton"},
                                           EscapeCase{"PdfButton", true, "pdfButton"}),
                         [](const ::testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.name); });

// The steps build on one another: first the work folder is empty, then it holds a help request
// without its help.txt, then "hlp" is written again as a print request without its temp.fl. Each
// start must name the file that is missing at that point.
TEST_F(ViewerWindowTest, MissingFilesAreNamedWithTheirFolders) {
    EXPECT_TRUE(openError().startsWith(QStringLiteral("Не найден файл запроса")));

    writeWork(QStringLiteral("hlp"), Cp1251(QStringLiteral("help.txt+Помощь\r\n0\r\n")));
    const QString help = openError();
    EXPECT_TRUE(help.startsWith(QStringLiteral("Не найден файл справки «help.txt»"))) << help.toStdString();
    EXPECT_TRUE(help.contains(program_.path())) << help.toStdString();

    writeWork(QStringLiteral("hlp"), Cp1251(QStringLiteral("temp.fl+График отпусков\r\n1\r\n")));
    const QString list = openError();
    EXPECT_TRUE(list.startsWith(QStringLiteral("Не найден список для печати"))) << list.toStdString();
    EXPECT_TRUE(list.contains(QDir(work_.path()).filePath(QStringLiteral("temp.fl")))) << list.toStdString();
}

TEST_F(ViewerWindowTest, PrintListIsReadOnlyFromTheWorkFolder) {
    // A print request never reaches the program's folder or anything outside the work folder.
    writeWork(QStringLiteral("hlp"), Cp1251(QStringLiteral("temp.fl+График отпусков\r\n1\r\n")));
    // If the viewer looked here the window would open, openError would return an empty string and
    // the check would fail.
    WriteFile(QDir(program_.path()).filePath(QStringLiteral("temp.fl")), Cp1251(QStringLiteral("1;Чужой;\r\n")));
    EXPECT_TRUE(openError().startsWith(QStringLiteral("Не найден список для печати")));

    // The name climbs out of the work folder. The expected word means "not allowed", so the name
    // itself is refused rather than reported as a missing file.
    writeWork(QStringLiteral("hlp"), Cp1251(QStringLiteral("../temp.fl+График отпусков\r\n1\r\n")));
    EXPECT_TRUE(openError().contains(QStringLiteral("недопустимо")));
}

// Started by the program, the viewer shows the request and schedule handed to it, whatever
// the work folder holds by then (another copy's print list and request, say).
TEST_F(ViewerWindowTest, AHandedPrintShowsItsOwnScheduleWhateverTheFolderHolds) {
    requestPrint();
    // Replaces the print request, so a viewer that read the folder would open the help and the
    // cast to ScheduleView would give null. The nine-row temp.fl stays behind as a second decoy.
    writeWork(QStringLiteral("hlp"), Cp1251(QStringLiteral("help.txt+Помощь\r\n0\r\n")));
    core::ScheduleTable table;
    // Schedule rows are counted from 1 here, while the window's table counts from 0, so this cell
    // is read back as item(0, 0).
    table.SetCell(core::kNumberColumn, 1, "7");
    table.SetCell(core::kNameColumn, 1, Cp1251(QStringLiteral("Свой Сотрудник")).toStdString());
    // Dates are stored as day, month and year digits without separators: 01062027 is 1 June 2027.
    table.SetCell(core::StartColumn(1), 1, "01062027");
    table.SetCell(core::EndColumn(1), 1, "14062027");
    // The handed bytes are the request text with the saved schedule directly after it.
    const fileio::HandedFile handed(Cp1251(QStringLiteral("temp.fl+График отпусков\r\n1\r\n")).toStdString() +
                                    core::SaveSchedule(table));
    // The arguments are the program name, the option and a descriptor number in decimal. dup makes
    // a second descriptor for the same open file, so closing one leaves the other open; the two
    // share one read position.
    const auto window = ViewerLauncher::start(
        {QStringLiteral("help.exe"), QLatin1String(core::kHandoverOption), QString::number(dup(handed.Fd()))},
        work_.path(), program_.path());
    auto* view = qobject_cast<ScheduleView*>(window.get());
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->windowTitle().startsWith(QStringLiteral("График отпусков")));
    auto* cells = view->findChild<QTableWidget*>(QStringLiteral("scheduleTable"));
    ASSERT_NE(cells, nullptr);
    ASSERT_EQ(cells->rowCount(), 1);
    EXPECT_EQ(cells->item(0, 0)->text(), QStringLiteral("7"));
    EXPECT_EQ(cells->item(0, 1)->text(), QStringLiteral("Свой Сотрудник"));
    // The year follows the handed periods; the list in the folder has dates in 2008.
    EXPECT_EQ(view->pages().year(), 2027);
}

// Names of megabytes are shown cut at 1000 characters with "…", in the name and in the
// conflicts named under every other row.
TEST_F(ViewerWindowTest, AHandedPrintShowsLongNamesCut) {
    core::ScheduleTable table;
    // 1 << 20 is 1,048,576 bytes, and in Cp1251 each byte is one letter.
    const std::string longName(1 << 20, '\xFF');  // "я"
    for (int row = 1; row <= 3; ++row) {
        table.SetCell(core::kNumberColumn, row, std::to_string(row));
        table.SetCell(core::kNameColumn, row, longName);
        // All three rows share the same dates and name each other as deputies, so every row has
        // clashes and the long names reach the conflict text too.
        table.SetCell(core::kDeputiesColumn, row, "1 2 3");
        table.SetCell(core::StartColumn(1), row, "01062027");
        table.SetCell(core::EndColumn(1), row, "14062027");
    }
    // Takes the same bytes as a handed file would hold, without a descriptor, and needs no work
    // folder.
    const auto window = ViewerLauncher::openHanded(Cp1251(QStringLiteral("temp.fl+График отпусков\r\n1\r\n")) +
                                                       QByteArray::fromStdString(core::SaveSchedule(table)),
                                                   program_.path());
    auto* view = qobject_cast<ScheduleView*>(window.get());
    ASSERT_NE(view, nullptr);
    // U+044F is the letter "я" and U+2026 is "…", so the expected text is one character longer
    // than the limit: 1001 for a limit of 1000.
    const QString cut = QString(kShownTextLimit, QChar(0x044F)) + QChar(0x2026);
    const QList<PrintRows::Row>& rows = view->pages().list().rows();
    ASSERT_EQ(rows.size(), 3);
    for (const PrintRows::Row& row : rows) {
        EXPECT_EQ(row.name, cut) << row.line;
        // The extra one is the "…". The opening words checked below count towards the limit as
        // well.
        EXPECT_LE(row.conflicts.size(), kShownTextLimit + 1) << row.line;
        EXPECT_TRUE(row.conflicts.startsWith(QStringLiteral("пересекается с: "))) << row.line;
    }
    EXPECT_EQ(view->findChild<QTableWidget*>(QStringLiteral("scheduleTable"))->item(0, 1)->text(), cut);
}

// Only a handed file is read: a number that names nothing, or no number at all, is refused.
TEST_F(ViewerWindowTest, ABadHandOverIsExplained) {
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // In order: the option without a number, a value that is not a number, and a number that
    // should match no open descriptor. The first two share one message because both are faults in
    // the arguments.
    const Case cases[] = {
        {{QStringLiteral("help.exe"), QStringLiteral("--handover")},
         "Программа просмотра запущена с неверными параметрами"},
        {{QStringLiteral("help.exe"), QStringLiteral("--handover"), QStringLiteral("x")},
         "Программа просмотра запущена с неверными параметрами"},
        {{QStringLiteral("help.exe"), QStringLiteral("--handover"), QStringLiteral("100000")},
         "Не удалось получить данные от программы планирования отпусков: это не переданный файл"},
    };
    for (const Case& c : cases) {
        // Declared inside the loop, so a message from one case cannot satisfy the next. If start
        // does not throw, it stays empty and the check below fails.
        QString message;
        try {
            ViewerLauncher::start(c.arguments, work_.path(), program_.path());
        } catch (const ViewerError& error) {
            message = error.message();
        }
        EXPECT_TRUE(message.startsWith(QString::fromUtf8(c.message)))
            << c.arguments.join(' ').toStdString() << ": " << message.toStdString();
    }
}

}  // namespace
}  // namespace viewer
