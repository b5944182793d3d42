// Form T-7 read back: the PDF through pdftotext -layout, the spreadsheet by its XML.
#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "core/Errors.h"
#include "core/ShownText.h"
#include "report/PlanChecks.h"
#include "report/T7Export.h"
#include "report/T7Form.h"
#include "report/T7Xlsx.h"
#include "report/XlsxLibrary.h"
#include "tests/report/ReportTestSupport.h"

namespace report {
namespace {

using reporttest::ConflictSchedule;
using reporttest::PlanOf;
using reporttest::SetEmployee;
using reporttest::SetPeriod;
using reporttest::ToolOutput;

// Exports year plans as form T-7 to PDF and XLSX, then reads the files back with outside tools to
// check content, layout and failures. Plans are built from schedules and an optional staff list,
// checked by CheckPlan, and handed to ExportT7 together with the problems found. The form itself
// carries none of those problems; in the workbook they fill a second sheet. PDF checks search
// laid-out text with patterns that tolerate padding, while workbook checks compare stored cell
// values and raw XML. Each test writes into its own temporary directory, so counting the entries
// left there shows stray files.
QStringList PdfPages(const QString& path) {
    // The "-" sends the text to standard output. pdftotext puts a form feed after each page, so
    // splitting there gives one string per page, and SkipEmptyParts drops the empty piece after
    // the last one.
    return QString::fromUtf8(
               ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}))
        .split(QLatin1Char('\f'), Qt::SkipEmptyParts);
}

DocumentHeader SomeHeader() {
    DocumentHeader header;
    header.organization = QStringLiteral("ООО «Ромашка»");
    header.documentNumber = QStringLiteral("17");
    header.documentDate = QStringLiteral("01.12.2026");
    header.headName = QStringLiteral("Главный И. И.");
    header.hrName = QStringLiteral("Кадрова К. К.");
    return header;
}

// Runs the checks with the same header that goes on the form. The returned problems are those of
// the export, not of the plan: tests expect an empty list even for a schedule with conflicts.
Problems Export(const YearPlan& plan, const QString& path, const DocumentHeader& header = SomeHeader()) {
    return ExportT7(plan, header, CheckPlan(plan, header), path);
}

// The row numbering the form's ten columns, with any padding between the numbers. It proves that a
// page has the table header and also marks where that page's table lines begin.
const QRegularExpression kColumnNumbers(QStringLiteral("\\b1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8\\s+9\\s+10\\b"));
const QRegularExpression kPlannedDate(QStringLiteral("\\b\\d\\d\\.\\d\\d\\.2027\\b"));

TEST(T7Pdf, ShowsTheFormAndOnlyWhatIsSigned) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t7.pdf"));
    const auto plan = PlanOf({{QStringLiteral("Бухгалтерия.grf"), ConflictSchedule()}});
    EXPECT_TRUE(Export(*plan, path).empty());
    const QString text = PdfPages(path).join(QString());
    for (const char* fixed : {"ГРАФИК ОТПУСКОВ", "УТВЕРЖДАЮ", "Мнение выборного профсоюзного органа", "ООО «Ромашка»",
                              "Руководитель кадровой службы", "Кадрова К. К.", "01.12.2026"}) {
        EXPECT_TRUE(text.contains(QString::fromUtf8(fixed))) << fixed;
    }
    EXPECT_TRUE(kColumnNumbers.match(text).hasMatch());
    // Иванов's May vacation: 12 days counted, planned for 01.05.2027, in the same line.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Бухгалтерия\\s+Иванов Иван Иванович\\s+12\\s+01\\.05\\.2027"))
                    .match(text)
                    .hasMatch())
        << text.toStdString();
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("Петров Пётр Петрович\\s+14\\s+10\\.05\\.2027")).match(text).hasMatch());
    // The conflict and the total off the norm are the checks', not the form's.
    EXPECT_FALSE(text.contains(QStringLiteral("пересечение")));
    EXPECT_FALSE(text.contains(QStringLiteral("норм")));
}

// Twenty employees naming each other, every period overlapping 30 others, 1,000-character
// names and one unit of 1,000 characters: nothing is cut, no page holds the footer alone.
core::ScheduleTable CrowdedSchedule() {
    core::ScheduleTable table;
    std::string everyone;
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        // Gives "1 2 3" and so on up to the last row; every employee gets this same string, own
        // number included.
        everyone += (row > 1 ? " " : "") + std::to_string(row);
    }
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        // The prefix takes 12 characters, so the name has 992 in all and stays within the 1,000
        // that the form shows uncut.
        SetEmployee(table, row,
                    QStringLiteral("Сотрудник%1 ").arg(row, 2, 10, QLatin1Char('0')) + QString(980, QChar(0x0416)),
                    everyone);
        for (int k = 1; k <= core::kPeriods; ++k) {
            // Starts must be distinct, as the test below expects each date once. Rows move the
            // start by 1 to 20 days and periods by 33, so no two coincide: row 20 starts its first
            // period on 21 January, row 1 its second on 4 February. Ending 49 days after the
            // start, a period reaches past the next one's start, which makes the overlaps.
            const QDate start = QDate(2027, 1, 1).addDays(33 * (k - 1) + row);
            SetPeriod(table, row, k, start.toString(QStringLiteral("ddMMyyyy")).toStdString(),
                      start.addDays(49).toString(QStringLiteral("ddMMyyyy")).toStdString());
        }
    }
    return table;
}

TEST(T7Pdf, EveryPlannedDateOfACrowdedScheduleAndNoFooterAlone) {
    QTemporaryDir dir;
    const core::ScheduleTable table = CrowdedSchedule();
    QString longUnit;
    for (int word = 1; word <= 110; ++word) {
        longUnit += QStringLiteral("отд%1 ").arg(word, 3, 10, QLatin1Char('0'));
    }
    // The name is read back from row 7 of the table, so the only staff line matches that employee
    // and gives the long unit to that employee's lines alone.
    TableRows staff{
        {1,
         {{0, QStringLiteral("ФИО")},
          {1, QStringLiteral("Должность")},
          {2, QStringLiteral("Табельный номер")},
          {3, QStringLiteral("Подразделение")}}},
        {2, {{0, fileio::FromCp1251(core::ShownText(table.Cell(core::kNameColumn, 7)))}, {3, longUnit.trimmed()}}}};
    const auto plan =
        PlanOf({{QStringLiteral("Отдел.grf"), table}}, StaffList::FromRows(QStringLiteral("s.csv"), staff));
    const Problems problems = CheckPlan(*plan, {});
    const QString path = dir.filePath(QStringLiteral("crowded.pdf"));
    ExportT7(*plan, SomeHeader(), problems, path);

    std::size_t conflicts = 0;
    for (const Problem& problem : problems) {
        conflicts += problem.text.startsWith(QStringLiteral("пересечение"));
    }
    // 200 periods with 30 overlaps each make 6,000, and halving for pairs leaves 3,000. The real
    // number is higher: row 1's first period, from 2 January to 20 February, already meets the
    // other 19 first periods and most of the second ones.
    EXPECT_GE(conflicts, 200U * 30 / 2);  // each period overlaps at least 30 others, each pair said once

    const QStringList pages = PdfPages(path);
    const QString all = pages.join(QString());
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        for (int k = 1; k <= core::kPeriods; ++k) {
            const QString planned =
                QDate(2027, 1, 1).addDays(33 * (k - 1) + row).toString(QStringLiteral("dd.MM.yyyy"));
            // Exactly one means that no line is lost or repeated at a page break, and that end
            // dates are not printed: row 1's first period ends on 20 February, the day row 17's
            // second one starts, so that date would be counted twice.
            EXPECT_EQ(all.count(planned), 1) << planned.toStdString();
        }
    }
    for (int word = 1; word <= 110; ++word) {
        // The zero padding keeps one word from being found inside another, as "отд1" would be in
        // "отд10". The unit is repeated on each line of its employee, one line per period, hence
        // the expected count.
        const QString piece = QStringLiteral("отд%1").arg(word, 3, 10, QLatin1Char('0'));
        EXPECT_EQ(all.count(piece), core::kPeriods)
            << "the long unit, split over pages, is whole: " << piece.toStdString();
    }
    for (const QString& page : pages) {
        EXPECT_TRUE(kColumnNumbers.match(page).hasMatch()) << "the table header on every page";
        const qsizetype footer = page.indexOf(QStringLiteral("Руководитель кадровой службы"));
        // Only a page with the footer is examined further: the text between the column numbers and
        // the footer must hold something besides whitespace, that is, at least part of a table
        // line.
        if (footer >= 0) {
            const QRegularExpressionMatch numbers = kColumnNumbers.match(page);
            EXPECT_FALSE(page.mid(numbers.capturedEnd(), footer - numbers.capturedEnd()).trimmed().isEmpty())
                << "a footer alone: " << page.toStdString();
        }
    }
    // The loop above would accept a document with no footer at all; this requires one, on the last
    // page.
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Руководитель кадровой службы")));
}

using reporttest::Cell;
using reporttest::SheetCells;
using reporttest::StyleFormats;

TEST(T7Xlsx, TheSheetForThePersonnelOfficeAndItsChecks) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t7.xlsx"));
    TableRows staff{{1,
                     {{0, QStringLiteral("ФИО")},
                      {1, QStringLiteral("Должность")},
                      {2, QStringLiteral("Табельный номер")},
                      {3, QStringLiteral("Подразделение")}}},
                    {2,
                     {{0, QStringLiteral("Иванов Иван Иванович")},
                      {1, QStringLiteral("Бухгалтер")},
                      {2, QStringLiteral("101")},
                      {3, QStringLiteral("Бухгалтерия")}}}};
    const auto plan = PlanOf({{QStringLiteral("Бухгалтерия.grf"), ConflictSchedule()}},
                             StaffList::FromRows(QStringLiteral("s.csv"), staff));
    const Problems problems = CheckPlan(*plan, SomeHeader());
    // With no problems the loop over the checks sheet would compare nothing and still pass.
    ASSERT_FALSE(problems.empty());
    EXPECT_TRUE(ExportT7(*plan, SomeHeader(), problems, path).empty());
    // Sheet 1 is the form, sheet 2 the checks. The map is not const because operator[] adds an
    // empty Cell for a reference the sheet lacks, so an absent cell reads as an empty value.
    std::map<QString, Cell> cells = SheetCells(path, 1);
    const QStringList formats = StyleFormats(path);
    // Follows the cell's style index to its number format; an index outside the list gives an
    // empty string, which fails the comparison.
    auto formatOf = [&](const QString& ref) { return formats.value(cells[ref].style); };
    EXPECT_EQ(cells[QStringLiteral("C10")].value, QStringLiteral("ГРАФИК ОТПУСКОВ"));
    EXPECT_EQ(cells[QStringLiteral("A4")].value, QStringLiteral("ООО «Ромашка»"));
    // SomeHeader sets no year, so this one comes from the plan.
    EXPECT_EQ(cells[QStringLiteral("G8")].value, QStringLiteral("2027"));
    // A spreadsheet stores a date as a count of days and leaves its look to the number format, so
    // both are checked. The planned date in F18 is 151 days later, 01.05.2027, and 46357 + 151
    // gives its 46508.
    EXPECT_EQ(cells[QStringLiteral("E8")].value, QStringLiteral("46357"));  // 01.12.2026 as a date cell
    EXPECT_EQ(formatOf(QStringLiteral("E8")), QStringLiteral("dd.mm.yyyy"));
    EXPECT_EQ(cells[QStringLiteral("C14")].value, QStringLiteral("Фамилия, имя, отчество"));
    for (int c = 0; c < 10; ++c) {
        // Columns A to J carry 1 to 10 in row 17, which puts the first table line in row 18.
        EXPECT_EQ(cells[QString(QChar('A' + c)) + QStringLiteral("17")].value, QString::number(c + 1));
    }
    // The first line: Иванов's May vacation, with the staff list's data.
    EXPECT_EQ(cells[QStringLiteral("A18")].value, QStringLiteral("Бухгалтерия"));
    EXPECT_EQ(cells[QStringLiteral("B18")].value, QStringLiteral("Бухгалтер"));
    EXPECT_EQ(cells[QStringLiteral("C18")].value, QStringLiteral("Иванов Иван Иванович"));
    EXPECT_EQ(cells[QStringLiteral("D18")].value, QStringLiteral("101"));
    EXPECT_EQ(cells[QStringLiteral("E18")].value, QStringLiteral("12"));
    // A cell without a type attribute is numeric by default in the XLSX format; a text cell would
    // name its type.
    EXPECT_EQ(cells[QStringLiteral("F18")].type, QString()) << "a number, not a text";
    EXPECT_EQ(cells[QStringLiteral("F18")].value, QStringLiteral("46508"));  // 01.05.2027
    EXPECT_EQ(formatOf(QStringLiteral("F18")), QStringLiteral("dd.mm.yyyy"));
    // These lines belong to employees with a conflict, so a problem text leaking into the form
    // would show up here.
    for (const QString& ref :
         {QStringLiteral("J18"), QStringLiteral("J19"), QStringLiteral("J20"), QStringLiteral("J21")}) {
        EXPECT_EQ(cells[ref].value, QString()) << "column 10 holds only the staff list's notes";
    }
    // Иванов has two lines, rows 18 and 19, so the next employee starts at row 20.
    EXPECT_EQ(cells[QStringLiteral("C20")].value, QStringLiteral("Петров Пётр Петрович"));

    // Merged cells and page setup are not cell values, so they are looked up in the sheet's XML,
    // which unzip -p prints to standard output.
    const QString sheet = QString::fromUtf8(
        ToolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")}));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<mergeCell ref=\"E14:G14\"/>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("orientation=\"landscape\"")));
    // Zero sets no limit on the pages in height, so a long table runs on instead of being shrunk
    // to a fixed number of pages.
    EXPECT_TRUE(sheet.contains(QStringLiteral("fitToHeight=\"0\"")));
    const QString workbook = QString::fromUtf8(
        ToolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/workbook.xml")}));
    // The reserved name under which a workbook stores the rows or columns repeated on each printed
    // page.
    EXPECT_TRUE(workbook.contains(QStringLiteral("_xlnm.Print_Titles")));
    EXPECT_TRUE(workbook.contains(QStringLiteral("name=\"Проверка\"")));

    std::map<QString, Cell> checks = SheetCells(path, 2);
    EXPECT_EQ(checks[QStringLiteral("D1")].value, QStringLiteral("Проблема"));
    for (std::size_t i = 0; i < problems.size(); ++i) {
        // Row 1 holds the headings, so problem i is in row i + 2, in the order CheckPlan gave
        // them.
        const QString row = QString::number(i + 2);
        EXPECT_EQ(checks[QStringLiteral("A") + row].value, problems[i].file);
        // A problem with no row number of its own leaves the cell empty instead of showing 0.
        EXPECT_EQ(checks[QStringLiteral("B") + row].value,
                  problems[i].row > 0 ? QString::number(problems[i].row) : QString());
        EXPECT_EQ(checks[QStringLiteral("C") + row].value, problems[i].employee);
        EXPECT_EQ(checks[QStringLiteral("D") + row].value, problems[i].text);
    }
    // Nothing may follow the last problem. count() looks without inserting, unlike operator[].
    EXPECT_EQ(checks.count(QStringLiteral("D") + QString::number(problems.size() + 2)), 0U);
}

// A 40,000-character name: the form has its first 1,000 characters and «…», the checks say so.
TEST(T7Xlsx, AHugeNameIsShortenedAndNamed) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("huge.xlsx"));
    core::ScheduleTable table;
    SetEmployee(table, 1, QString(40000, QChar(0x0416)), "");
    // The period of 1 to 28 July brings no problem of its own, leaving the name's length as the
    // single one asserted below.
    SetPeriod(table, 1, 1, "01072027", "28072027");
    const auto plan = PlanOf({{QStringLiteral("a.grf"), table}}, {}, 0, kDefaultNormDays, QStringLiteral("Склад"));
    const Problems problems = CheckPlan(*plan, {});
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_TRUE(Export(*plan, path).empty());
    std::map<QString, Cell> cells = SheetCells(path, 1);
    // The ellipsis comes on top of the limit, so the cell holds 1,001 characters.
    EXPECT_EQ(cells[QStringLiteral("C18")].value, QString(1000, QChar(0x0416)) + QChar(0x2026));
    EXPECT_TRUE(SheetCells(path, 2)[QStringLiteral("D2")].value.contains(QStringLiteral("ФИО длиннее 1000 знаков")));
    // The row is as tall as the wrapped name, within the tallest row a sheet has.
    const QString sheet = QString::fromUtf8(
        ToolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")}));
    // [^>]* keeps the search inside the opening tag of row 18, so another row's height cannot be
    // taken for it. The match is asserted first because a failed one would read as height 0.
    const QRegularExpressionMatch height =
        QRegularExpression(QStringLiteral("<row r=\"18\"[^>]* ht=\"([0-9.]+)\"")).match(sheet);
    ASSERT_TRUE(height.hasMatch());
    EXPECT_GT(height.captured(1).toDouble(), 200);
    EXPECT_LE(height.captured(1).toDouble(), 409);
}

// Without its writer the workbook is an error that names the missing library, and the file
// already there stays as it was.
TEST(T7Xlsx, WithoutTheWriterFailsAndKeepsTheOldFile) {
    QTemporaryDir dir;
    const QString path = reporttest::WriteText(QDir(dir.path()), QStringLiteral("t7.xlsx"), "old");
    const auto plan = PlanOf({{QStringLiteral("a.grf"), ConflictSchedule()}});
    const T7Form form(*plan, SomeHeader());
    try {
        // Called directly, not through ExportT7, because the library to load can be passed here; a
        // name that no library has stands for a machine without the writer.
        WriteT7Xlsx(form, {}, path, XlsxLibrary("libvp-no-such-writer.so.4"));
        ADD_FAILURE() << "no error";
    } catch (const core::FileError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Не удалось сохранить файл «" + path.toStdString() +
                               "»: не загружается библиотека для записи XLSX"),
                  std::string::npos)
            << message;
        EXPECT_NE(message.find("libvp-no-such-writer.so.4"), std::string::npos) << message;
    }
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("old"));
    // Hidden files are counted as well, so a temporary file with a leading dot would also be
    // noticed.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

TEST(ExportT7, ReplacesAnOldFileAndLeavesNothingElse) {
    QTemporaryDir dir;
    const auto plan = PlanOf({{QStringLiteral("a.grf"), ConflictSchedule()}});
    for (const QString& name : {QStringLiteral("t7.xlsx"), QStringLiteral("t7.pdf")}) {
        const QString path = dir.filePath(name);
        // Puts a file with known content at the target, so the export has something to replace.
        reporttest::WriteText(QDir(dir.path()), name, "old");
        Export(*plan, path);
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_NE(written.readAll(), QByteArray("old"));
    }
    // Only the workbook and the PDF may remain. Directories are listed too, to catch a leftover
    // temporary one, and NoDotAndDotDot keeps "." and ".." out of the count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::Dirs | QDir::NoDotAndDotDot).size(), 2)
        << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}

TEST(ExportT7, FailuresSayWhyAndWriteNothing) {
    QTemporaryDir dir;
    struct FailureCase {
        QString path;
        const char* reason;
    };
    // The folder has a supported extension, so the export fails because of what is at the path and
    // not because of its name.
    QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx"));
    // The missing folder is tried with both extensions, since the extension selects the format;
    // the last path has one that is not supported.
    const FailureCase cases[] = {
        {dir.filePath(QStringLiteral("missing/t7.xlsx")), "папка не найдена"},
        {dir.filePath(QStringLiteral("missing/t7.pdf")), "папка не найдена"},
        {dir.filePath(QStringLiteral("folder.xlsx")), "на этом месте папка"},
        {dir.filePath(QStringLiteral("t7.doc")), ".pdf или .xlsx"},
    };
    const auto plan = PlanOf({{QStringLiteral("a.grf"), ConflictSchedule()}});
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            Export(*plan, c.path);
            // Reached only when the export returns normally, which would otherwise let the case
            // pass unnoticed.
            ADD_FAILURE() << "no error";
        } catch (const core::FileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Не удалось сохранить файл «" + c.path.toStdString() + "»"), std::string::npos)
                << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    // Lists files only, so the folder created above does not count.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

}  // namespace
}  // namespace report
