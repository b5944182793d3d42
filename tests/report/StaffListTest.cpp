// The staff list read from CSV in both code pages and both separators, and from an XLSX workbook
// made here with libxlsxwriter.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include "core/Errors.h"
#include "fileio/TextCodec.h"
#include "report/StaffList.h"
#include "tests/report/ReportTestSupport.h"
#include "tests/support/TestFiles.h"

namespace report {
namespace {

// Takes bytes, not text, so that each test decides the code page and the line breaks itself:
// without QIODevice::Text nothing is translated on the way to disk. The file is flushed and closed
// when `file` goes out of scope, before the caller hands the returned path to the reader. A name
// used twice in one folder overwrites the earlier file.
QString WriteBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
}

// Gives the bytes an office program on Windows would save, so one text constant serves both the
// UTF-8 and the Windows-1251 cases.
QByteArray Cp1251(const QString& text) { return QByteArray::fromStdString(testsupport::Cp1251(text)); }

// The three people every staff list below holds, with the columns in another order, an
// unknown column, a title above the header and a quoted name with the separator in it.
const QString kSemicolonText = QStringLiteral(
    "Штатная расстановка на 01.12.2026\r\n"
    "\r\n"
    "Таб. №;Подразделение;Ставка;ФИО;Должность;Дней отпуска;Примечание\r\n"
    "101;Бухгалтерия;1;Иванов Иван Иванович;Бухгалтер;28;\r\n"
    "102;Бухгалтерия;1;\"Петрова; Анна\";Кассир;31;Северная надбавка\r\n"
    "103;Склад;0,5;Сидоров Сидор Сидорович;Кладовщик;;\r\n");
const QString kCommaText = QStringLiteral(
    "\"Фамилия, имя, отчество\",Должность,Табельный номер,Подразделение,Дней отпуска,Примечание\n"
    "Иванов Иван Иванович,Бухгалтер,101,Бухгалтерия,28,\n"
    "\"Петрова; Анна\",Кассир,102,Бухгалтерия,31,Северная надбавка\n"
    "Сидоров Сидор Сидорович,Кладовщик,103,Склад,,\n");

// Checks one set of people whatever the source. `firstLine` is where Иванов stands in the file,
// counted from 1 with titles, blank lines and the header included. A failed ASSERT here leaves
// this helper but not the test that called it, so later cases of a loop still run.
void ExpectThePeople(const StaffList& list, int firstLine) {
    ASSERT_EQ(list.Lines().size(), 3U);
    const StaffLine& ivanov = list.Lines()[0];
    EXPECT_EQ(ivanov.line, firstLine);
    EXPECT_EQ(ivanov.Name(), QStringLiteral("Иванов Иван Иванович"));
    EXPECT_EQ(ivanov.Position(), QStringLiteral("Бухгалтер"));
    EXPECT_EQ(ivanov.Number(), QStringLiteral("101"));
    EXPECT_EQ(ivanov.Unit(), QStringLiteral("Бухгалтерия"));
    EXPECT_EQ(ivanov.entitlement, 28);
    const StaffLine& petrova = list.Lines()[1];
    EXPECT_EQ(petrova.Name(), QStringLiteral("Петрова; Анна"));
    EXPECT_EQ(petrova.entitlement, 31);
    EXPECT_EQ(petrova.Note(), QStringLiteral("Северная надбавка"));
    const StaffLine& sidorov = list.Lines()[2];
    EXPECT_EQ(sidorov.Unit(), QStringLiteral("Склад"));
    // An empty cell means that the days are not given, which is neither zero nor a problem to
    // report.
    EXPECT_FALSE(sidorov.entitlement.has_value());
    // The streamed message is evaluated only when the check fails, that is, when there is a
    // problem, so front() is not called on an empty list.
    EXPECT_TRUE(list.ReadProblems().empty()) << list.ReadProblems().front().text.toStdString();
}

TEST(StaffList, CsvInBothCodePagesAndBothSeparators) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        int firstLine;
    };
    const Case cases[] = {
        {"Utf8Semicolon", kSemicolonText.toUtf8(), 4},
        {"Utf8WithByteOrderMark", QByteArray("\xEF\xBB\xBF") + kSemicolonText.toUtf8(), 4},
        {"Cp1251Semicolon", Cp1251(kSemicolonText), 4},
        {"Utf8Comma", kCommaText.toUtf8(), 2},
        {"Cp1251Comma", Cp1251(kCommaText), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectThePeople(StaffList::Read(WriteBytes(dir, QString::fromLatin1(c.name) + QStringLiteral(".csv"), c.bytes)),
                        c.firstLine);
    }
}

TEST(StaffList, QuotedLineBreaksCountAsLinesOfTheFile) {
    QTemporaryDir dir;
    const StaffList list =
        StaffList::Read(WriteBytes(dir, QStringLiteral("s.csv"),
                                   QStringLiteral("ФИО;Должность;Табельный номер;Подразделение\n"
                                                  "Иванов И. И.;\"Ведущий\nбухгалтер\";1;Бухгалтерия\n"
                                                  "Петров П. П.;Кассир;2;Бухгалтерия\n")
                                       .toUtf8()));
    ASSERT_EQ(list.Lines().size(), 2U);
    EXPECT_EQ(list.Lines()[0].Position(), QStringLiteral("Ведущий\nбухгалтер"));
    EXPECT_EQ(list.Lines()[1].line, 4);
}

// A workbook as an office program writes it: shared strings, numbers, the header on row 2.
QString WriteWorkbook(const QString& path, bool withNote) {
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    lxw_worksheet* sheet = workbook_add_worksheet(book, "Штат");
    const char* header[] = {"Подразделение", "ФИО", "Должность", "Таб. №", "Дней отпуска", "Примечание"};
    worksheet_write_string(sheet, 0, 0, "Штатная расстановка", nullptr);
    // Without the note the sixth header is left out, which makes a workbook with no «Примечание»
    // column at all, not one with an empty column.
    for (int c = 0; c < (withNote ? 6 : 5); ++c) {
        worksheet_write_string(sheet, 1, static_cast<lxw_col_t>(c), header[c], nullptr);
    }
    worksheet_write_string(sheet, 2, 0, "Бухгалтерия", nullptr);
    worksheet_write_string(sheet, 2, 1, "Иванов Иван Иванович", nullptr);
    worksheet_write_string(sheet, 2, 2, "Бухгалтер", nullptr);
    // This personnel number is a numeric cell and the next person's is text. Both must come back
    // as plain digits, "101" and "102", since ExpectThePeople compares the first as a string.
    worksheet_write_number(sheet, 2, 3, 101, nullptr);
    worksheet_write_number(sheet, 2, 4, 28, nullptr);
    worksheet_write_string(sheet, 3, 0, "Бухгалтерия", nullptr);
    worksheet_write_string(sheet, 3, 1, "Петрова; Анна", nullptr);
    worksheet_write_string(sheet, 3, 2, "Кассир", nullptr);
    worksheet_write_string(sheet, 3, 3, "102", nullptr);
    worksheet_write_number(sheet, 3, 4, 31, nullptr);
    if (withNote) {
        worksheet_write_string(sheet, 3, 5, "Северная надбавка", nullptr);
    }
    worksheet_write_string(sheet, 5, 0, "Склад", nullptr);  // a blank row before it
    worksheet_write_string(sheet, 5, 1, "Сидоров Сидор Сидорович", nullptr);
    worksheet_write_string(sheet, 5, 2, "Кладовщик", nullptr);
    worksheet_write_number(sheet, 5, 3, 103, nullptr);
    workbook_add_worksheet(book, "Второй");  // only the first sheet is read
    // workbook_close() is what writes the file and frees the book with its sheets, so it has to
    // come before the path is returned, and neither `book` nor `sheet` may be used after it.
    EXPECT_EQ(workbook_close(book), LXW_NO_ERROR);
    return path;
}

TEST(StaffList, FirstSheetOfAWorkbook) {
    QTemporaryDir dir;
    const StaffList list = StaffList::Read(WriteWorkbook(dir.filePath(QStringLiteral("staff.xlsx")), true));
    ExpectThePeople(list, 3);
    // The blank row 5 makes no entry but still counts, so Сидоров, third in the list, keeps his
    // sheet row 6.
    EXPECT_EQ(list.Lines()[2].line, 6);
    // Read by content, not by name.
    QFile::copy(dir.filePath(QStringLiteral("staff.xlsx")), dir.filePath(QStringLiteral("staff.csv")));
    EXPECT_EQ(StaffList::Read(dir.filePath(QStringLiteral("staff.csv"))).Lines().size(), 3U);
}

TEST(StaffList, WhatCannotBeUsedIsNamed) {
    QTemporaryDir dir;
    const QString longName = QString(1500, QChar(0x0416));
    const StaffList list =
        StaffList::Read(WriteBytes(dir, QStringLiteral("s.csv"),
                                   (QStringLiteral("ФИО;Должность;Табельный номер;Подразделение;Дней отпуска\n"
                                                   "Иванов И. И.;Кассир;1;Касса;двадцать\n"
                                                   ";Кассир;2;Касса;\n") +
                                    longName + QStringLiteral(";Кассир;3;Касса;400\n"))
                                       .toUtf8()));
    ASSERT_EQ(list.Lines().size(), 2U);
    EXPECT_FALSE(list.Lines()[0].entitlement.has_value());
    // The 1500 letters are cut to 1000 and an ellipsis (U+2026) is added, which makes 1001.
    EXPECT_EQ(list.Lines()[1].Name().size(), 1001);
    EXPECT_TRUE(list.Lines()[1].Name().endsWith(QChar(0x2026)));
    ASSERT_EQ(list.ReadProblems().size(), 4U);
    EXPECT_EQ(list.ReadProblems()[0].row, 2);
    EXPECT_TRUE(list.ReadProblems()[0].text.contains(QStringLiteral("«двадцать»")));
    EXPECT_EQ(list.ReadProblems()[1].row, 3);
    EXPECT_TRUE(list.ReadProblems()[1].text.contains(QStringLiteral("нет ФИО")));
    EXPECT_TRUE(list.ReadProblems()[2].text.contains(QStringLiteral("длиннее 1000")));
    EXPECT_TRUE(list.ReadProblems()[3].text.contains(QStringLiteral("«400»")));
}

TEST(StaffList, FilesThatAreNoStaffList) {
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("folder"));
    struct Case {
        QString path;
        const char* reason;
    };
    // An empty reason marks a file that must be read: the last workbook shows that «Примечание»
    // may be missing. The broken one starts with the ZIP signature, so it is taken for a workbook
    // and refused as one, not as a CSV without a header. The files are written while this array is
    // being built.
    const Case cases[] = {
        {dir.filePath(QStringLiteral("missing.csv")), "файл не найден"},
        {dir.filePath(QStringLiteral("folder")), "папка"},
        {WriteBytes(dir, QStringLiteral("noheader.csv"), "a;b;c\n1;2;3\n"), "нет строки заголовка"},
        {WriteBytes(dir, QStringLiteral("short.csv"), QStringLiteral("ФИО;Подразделение\nИванов;Склад\n").toUtf8()),
         "нет столбцов «Должность», «Табельный номер»"},
        {WriteBytes(dir, QStringLiteral("broken.xlsx"), QByteArray("PK\x03\x04") + QByteArray(100, 'x')),
         "это не книга Excel"},
        {WriteWorkbook(dir.filePath(QStringLiteral("nonote.xlsx")), false), ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        try {
            const StaffList list = StaffList::Read(c.path);
            // Reached when nothing was thrown, so a case that gives a reason fails here.
            EXPECT_STREQ(c.reason, "") << "read without an error";
            EXPECT_EQ(list.Lines().size(), 3U);
        } catch (const core::FileError& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find("Не удалось прочитать список сотрудников «" + c.path.toStdString() + "»"),
                      std::string::npos)
                << message;
            // Needed beside the search below: an empty reason is found in any message, so without
            // this line a refusal of the good workbook would pass unnoticed.
            EXPECT_NE(std::string(c.reason), "") << message;
            EXPECT_NE(message.find(c.reason), std::string::npos) << message;
        }
    }
}

// Staff lists as offices have them: a tab, a comma or a semicolon as the header line shows; a
// unit's own list without «Подразделение»; the hire date and the two kinds of vacation days.
TEST(StaffList, AsOfficesHaveThem) {
    QTemporaryDir dir;
    struct Case {
        const char* name;
        QByteArray bytes;
        bool hasUnits;
        QString unit;
    };
    // The position has an unquoted semicolon, which must stay inside its cell because the header
    // is cut by tabs. The days agree, 28 + 7 = 35, so no problem is expected.
    const QString tabbed = QStringLiteral(
        "ФИО\tДолжность\tТабельный номер\tДата приёма\tОсновной отпуск\tДополнительный отпуск\tДней отпуска\n"
        "Иванов Иван Иванович\tБухгалтер; старший\t101\t15.03.2019\t28\t7\t35\n");
    // The title has a comma too, but no column names, so it must not be taken for the header. The
    // position is quoted here although its semicolon does not separate anything in this file.
    const QString commas = QStringLiteral(
        "Список на 2027 год, отдел кадров\n"
        "ФИО,Должность,Табельный номер,Подразделение,Дата приёма,Основной отпуск,Дополнительный отпуск\n"
        "Иванов Иван Иванович,\"Бухгалтер; старший\",101,Бухгалтерия,2019-03-15,28,7\n");
    // Other spellings of two headers, a longer one for the unit and «приема» without ё. The day
    // number 43539 is 15 March 2019: 1 January 2019 is 43466, and 73 days follow.
    const QString semicolons = QStringLiteral(
        "ФИО;Должность;Табельный номер;Структурное подразделение;Дата приема на работу;Основной отпуск;"
        "Дополнительный отпуск\n"
        "Иванов Иван Иванович;\"Бухгалтер; старший\";101;Бухгалтерия;43539;28;7\n");  // a workbook's day number
    const Case cases[] = {
        {"TabsWithoutUnits", tabbed.toUtf8(), false, QString()},
        {"TabsInWindows1251", Cp1251(tabbed), false, QString()},
        {"CommasUnderATitleWithACommaInIt", commas.toUtf8(), true, QStringLiteral("Бухгалтерия")},
        {"Semicolons", semicolons.toUtf8(), true, QStringLiteral("Бухгалтерия")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StaffList list = StaffList::Read(WriteBytes(dir, QString::fromLatin1(c.name) + ".csv", c.bytes));
        EXPECT_EQ(list.HasUnits(), c.hasUnits);
        EXPECT_TRUE(list.HasHireDates());
        ASSERT_EQ(list.Lines().size(), 1U);
        const StaffLine& line = list.Lines()[0];
        EXPECT_EQ(line.Name(), QStringLiteral("Иванов Иван Иванович"));
        EXPECT_EQ(line.Position(), QStringLiteral("Бухгалтер; старший"));
        EXPECT_EQ(line.Number(), QStringLiteral("101"));
        EXPECT_EQ(line.Unit(), c.unit);
        // One expected date for three ways of writing it: 15.03.2019, 2019-03-15 and 43539.
        EXPECT_EQ(line.hired, reporttest::Day(15, 3, 2019));
        EXPECT_EQ(line.basic, 28);
        EXPECT_EQ(line.additional, 7);
        EXPECT_TRUE(list.ReadProblems().empty()) << list.ReadProblems().front().text.toStdString();
    }
    // A header the separators do not cut says what was looked for.
    try {
        // With no known separator the header stays one cell, so Read() has to throw; the line
        // after it runs only if it did not.
        StaffList::Read(WriteBytes(dir, QStringLiteral("pipes.csv"), "ФИО|Должность|Табельный номер\n"));
        ADD_FAILURE() << "read without an error";
    } catch (const core::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("разделяются «;», «,» или табуляцией"), std::string::npos)
            << error.what();
    }
}

// A personnel number is one person's: a second line with it is named, as the same person again
// when the name is the same; the sum of the kinds of vacation against «Дней отпуска».
TEST(StaffList, RepeatedNumbersAndDaysThatDoNotAddUpAreNamed) {
    QTemporaryDir dir;
    const StaffList list = StaffList::Read(
        WriteBytes(dir, QStringLiteral("s.csv"),
                   QStringLiteral("ФИО;Должность;Табельный номер;Основной отпуск;Дополнительный отпуск;Дней отпуска;"
                                  "Дата приёма\n"
                                  "Иванов Иван;Кассир;7;28;7;35;01.02.2020\n"
                                  "Петров Пётр;Кассир;7;28;;;\n"
                                  "Иванов  иван;Кассир;7;28;;;\n"
                                  "Сидоров Сидор;Кассир;8;28;3;30;31.02.2020\n")
                       .toUtf8()));
    // A problem does not remove its line: the repeated person and the shared number are still in
    // the list, and it is left to the user to sort them out.
    ASSERT_EQ(list.Lines().size(), 4U);
    std::vector<std::pair<int, QString>> shown;
    for (const Problem& problem : list.ReadProblems()) {
        shown.emplace_back(problem.row, problem.text);
    }
    const std::vector<std::pair<int, QString>> expected = {
        {3, QStringLiteral("табельный номер 7 уже у строки 2 (Иванов Иван)")},
        {4, QStringLiteral("повторяет строку 2: тот же сотрудник с тем же табельным номером 7")},
        {5, QStringLiteral("«Дней отпуска» 30 — не сумма основного 28 и дополнительного 3: взята сумма")},
        {5, QStringLiteral("«Дата приёма» «31.02.2020» — не дата: период работы в приказе не заполнен")},
    };
    EXPECT_EQ(shown, expected);
}

}  // namespace
}  // namespace report
