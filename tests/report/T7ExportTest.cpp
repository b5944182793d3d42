// Form T-7 read back: the PDF through pdftotext -layout, the spreadsheet by its XML.
#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include "core/Errors.h"
#include "report/T7Export.h"
#include "tests/report/ReportTestSupport.h"

namespace report {
namespace {

using reporttest::ConflictSchedule;
using reporttest::SetEmployee;
using reporttest::SetPeriod;

// Runs a tool found in PATH and returns its standard output; fails the test when it cannot.
QByteArray ToolOutput(const QString& tool, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(tool);
    EXPECT_FALSE(program.isEmpty()) << tool.toStdString() << " is missing: run scripts/install-deps.sh test";
    if (program.isEmpty()) return {};
    QProcess process;
    process.start(program, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput();
}

QString PdfText(const QString& path) {
    return QString::fromUtf8(ToolOutput(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")}));
}

T7Header SomeHeader() {
    T7Header header;
    header.organization = QStringLiteral("ООО «Ромашка»");
    header.department = QStringLiteral("Бухгалтерия");
    header.documentNumber = QStringLiteral("17");
    header.headName = QStringLiteral("Главный И. И.");
    return header;
}

// Twenty employees with ten periods each, each naming the next: several pages.
core::ScheduleTable LongSchedule() {
    core::ScheduleTable table;
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        SetEmployee(table, row, QStringLiteral("Сотрудник%1 Тестовый").arg(row, 2, 10, QLatin1Char('0')), std::to_string(row + 1));
        for (int k = 1; k <= core::kPeriods; ++k) {
            char start[16];
            char end[16];
            std::snprintf(start, sizeof start, "%02d%02d2027", row, k);  // one day, another for each row
            std::snprintf(end, sizeof end, "%02d%02d2027", row, k);
            SetPeriod(table, row, k, start, end);
        }
    }
    return table;
}

TEST(T7Pdf, ShowsTheFormAndTheSchedule) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t7.pdf"));
    ExportT7(ConflictSchedule(), SomeHeader(), path);
    const QString text = PdfText(path);
    EXPECT_TRUE(text.contains(QStringLiteral("ГРАФИК ОТПУСКОВ"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("УТВЕРЖДАЮ")));
    EXPECT_TRUE(text.contains(QStringLiteral("Мнение выборного профсоюзного органа")));
    EXPECT_TRUE(text.contains(QStringLiteral("ООО «Ромашка»")));
    EXPECT_TRUE(text.contains(QStringLiteral("Руководитель кадровой службы")));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("\\b1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8\\s+9\\s+10\\b")).match(text).hasMatch());
    // Иванов's May vacation: 12 days counted, planned for 01.05.2027, in the same line.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Бухгалтерия\\s+Иванов Иван Иванович\\s+12\\s+01\\.05\\.2027")).match(text).hasMatch())
        << text.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("Петров Пётр Петрович\\s+14\\s+10\\.05\\.2027")).match(text).hasMatch());
    EXPECT_TRUE(text.contains(QStringLiteral("2027")));  // the year most vacations start in
    EXPECT_TRUE(text.contains(QStringLiteral("пересечение с")));  // the conflict noted on paper
}

TEST(T7Pdf, RepeatsTheHeaderAndKeepsAnEmployeeOnOnePage) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.pdf"));
    T7Header header = SomeHeader();
    header.year = 2030;
    ExportT7(LongSchedule(), header, path);
    const QStringList pages = PdfText(path).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_GT(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("2030")));
    const QRegularExpression numbers(QStringLiteral("\\b1\\s+2\\s+3\\s+4\\s+5\\s+6\\s+7\\s+8\\s+9\\s+10\\b"));
    for (const QString& page : pages) {
        if (!page.contains(QStringLiteral("Сотрудник"))) continue;  // the closing signature page
        EXPECT_TRUE(numbers.match(page).hasMatch()) << page.toStdString();
    }
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        const QString name = QStringLiteral("Сотрудник%1").arg(row, 2, 10, QLatin1Char('0'));
        int pagesWithName = 0;
        int lines = 0;
        for (const QString& page : pages) {
            pagesWithName += page.contains(name);
            lines += static_cast<int>(page.count(name + QStringLiteral(" Тестовый")));
        }
        EXPECT_EQ(pagesWithName, 1) << name.toStdString();
        EXPECT_EQ(lines, core::kPeriods) << name.toStdString();
    }
}

// The cells of the first sheet by reference ("E18"), strings resolved.
std::map<QString, QString> SheetCells(const QString& xlsx) {
    QStringList shared;
    QXmlStreamReader strings(ToolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/sharedStrings.xml")}));
    while (!strings.atEnd()) {
        if (strings.readNext() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("si")) shared << QString();
        if (strings.tokenType() == QXmlStreamReader::StartElement && strings.name() == QLatin1String("t")) {
            shared.last() += strings.readElementText();
        }
    }
    std::map<QString, QString> cells;
    QXmlStreamReader sheet(ToolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, QStringLiteral("xl/worksheets/sheet1.xml")}));
    QString ref;
    QString type;
    while (!sheet.atEnd()) {
        sheet.readNext();
        if (sheet.tokenType() != QXmlStreamReader::StartElement) continue;
        if (sheet.name() == QLatin1String("c")) {
            ref = sheet.attributes().value(QStringLiteral("r")).toString();
            type = sheet.attributes().value(QStringLiteral("t")).toString();
        } else if (sheet.name() == QLatin1String("v")) {
            const QString value = sheet.readElementText();
            cells[ref] = type == QLatin1String("s") ? shared.value(value.toInt()) : value;
        }
    }
    return cells;
}

TEST(T7Xlsx, TheSameSheetForThePersonnelOffice) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t7.xlsx"));
    ExportT7(ConflictSchedule(), SomeHeader(), path);
    std::map<QString, QString> cells = SheetCells(path);
    EXPECT_EQ(cells[QStringLiteral("C10")], QStringLiteral("ГРАФИК ОТПУСКОВ"));
    EXPECT_EQ(cells[QStringLiteral("A4")], QStringLiteral("ООО «Ромашка»"));
    EXPECT_EQ(cells[QStringLiteral("G8")], QStringLiteral("2027"));
    EXPECT_EQ(cells[QStringLiteral("C14")], QStringLiteral("Фамилия, имя, отчество"));
    EXPECT_EQ(cells[QStringLiteral("E14")], QStringLiteral("ОТПУСК"));
    for (int c = 0; c < 10; ++c) {
        EXPECT_EQ(cells[QString(QChar('A' + c)) + QStringLiteral("17")], QString::number(c + 1));
    }
    // The first line: Иванов's May vacation.
    EXPECT_EQ(cells[QStringLiteral("A18")], QStringLiteral("Бухгалтерия"));
    EXPECT_EQ(cells[QStringLiteral("C18")], QStringLiteral("Иванов Иван Иванович"));
    EXPECT_EQ(cells[QStringLiteral("E18")], QStringLiteral("12"));
    EXPECT_EQ(cells[QStringLiteral("F18")], QStringLiteral("01.05.2027"));
    EXPECT_EQ(cells[QStringLiteral("J18")], QStringLiteral("пересечение с заместителем: Петров Пётр Петрович (10.05–23.05.2027)"));
    EXPECT_EQ(cells[QStringLiteral("C20")], QStringLiteral("Петров Пётр Петрович"));
    EXPECT_EQ(cells[QStringLiteral("E20")], QStringLiteral("14"));
    EXPECT_EQ(cells[QStringLiteral("J20")],
              QStringLiteral("пересечение с замещаемым: Иванов Иван Иванович (01.05–14.05.2027); всего 14 дн. при норме 28"));
    EXPECT_EQ(cells.count(QStringLiteral("B18")), 0U);  // the position: left for the office

    const QString sheet = QString::fromUtf8(ToolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/worksheets/sheet1.xml")}));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<mergeCell ref=\"E14:G14\"/>")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("orientation=\"landscape\"")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("fitToHeight=\"0\"")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("<col ")));
    const QString workbook = QString::fromUtf8(ToolOutput(QStringLiteral("unzip"), {QStringLiteral("-p"), path, QStringLiteral("xl/workbook.xml")}));
    EXPECT_TRUE(workbook.contains(QStringLiteral("_xlnm.Print_Titles"))) << workbook.toStdString();
}

TEST(ExportT7, ReplacesAnOldFileAndLeavesNothingElse) {
    QTemporaryDir dir;
    for (const QString& name : {QStringLiteral("t7.xlsx"), QStringLiteral("t7.pdf")}) {
        const QString path = dir.filePath(name);
        {
            QFile old(path);
            ASSERT_TRUE(old.open(QIODevice::WriteOnly));
            old.write("old");
        }
        ExportT7(ConflictSchedule(), SomeHeader(), path);
        QFile written(path);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        EXPECT_NE(written.readAll(), QByteArray("old"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2) << QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).join(' ').toStdString();
}

TEST(ExportT7, FailuresSayWhyAndWriteNothing) {
    QTemporaryDir dir;
    struct FailureCase {
        QString path;
        const char* reason;
    };
    QDir(dir.path()).mkdir(QStringLiteral("folder.xlsx"));
    const FailureCase cases[] = {
        {dir.filePath(QStringLiteral("missing/t7.xlsx")), "папка не найдена"},
        {dir.filePath(QStringLiteral("missing/t7.pdf")), "папка не найдена"},
        {dir.filePath(QStringLiteral("folder.xlsx")), "на этом месте папка"},
        {dir.filePath(QStringLiteral("t7.doc")), ".pdf или .xlsx"},
    };
    for (const FailureCase& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            ExportT7(ConflictSchedule(), SomeHeader(), c.path);
            ADD_FAILURE() << "no error";
        } catch (const core::FileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Не удалось сохранить файл «" + c.path.toStdString() + "»"), std::string::npos) << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

}  // namespace
}  // namespace report
