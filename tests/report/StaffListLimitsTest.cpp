// Staff lists are bounded by what they make, not only by their size: a workbook whose cells name
// one huge shared string (counted at each cell that names it) and a CSV of more cells than any
// staff list has are refused with a clear reason, before they cost memory or minutes. The
// hostile files are made here, small on disk, as an attacker would make them.
#include <gtest/gtest.h>

#include <string>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <zip.h>

#include "core/Errors.h"
#include "report/StaffList.h"

namespace report {
namespace {

// A workbook of one sheet whose first row has `cells` cells naming shared string 0, made of
// `length` letters, and a header row above them when `header` is set.
QString AmplifyingWorkbook(const QTemporaryDir& dir, std::size_t length, int cells, bool header = true) {
    const QString path = dir.filePath(QStringLiteral("amplify.xlsx"));
    zipFile zip = zipOpen64(QFile::encodeName(path).constData(), APPEND_STATUS_CREATE);
    EXPECT_NE(zip, nullptr);
    const auto add = [&](const char* name, const std::string& text) {
        zip_fileinfo info{};
        EXPECT_EQ(zipOpenNewFileInZip64(zip, name, &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 1, 1), ZIP_OK);
        EXPECT_EQ(zipWriteInFileInZip(zip, text.data(), static_cast<unsigned>(text.size())), ZIP_OK);
        EXPECT_EQ(zipCloseFileInZip(zip), ZIP_OK);
    };
    add("xl/workbook.xml", R"(<workbook><sheets><sheet name="1" r:id="rId1"/></sheets></workbook>)");
    std::string strings = "<sst><si><t>" + std::string(length, 'a') + "</t></si>";
    strings += "<si><t>ФИО</t></si><si><t>Должность</t></si><si><t>Табельный номер</t></si></sst>";
    add("xl/sharedStrings.xml", strings);
    std::string sheet = "<worksheet><sheetData>";
    if (header) {
        sheet += R"(<row r="1"><c r="A1" t="s"><v>1</v></c><c r="B1" t="s"><v>2</v></c>)"
                 R"(<c r="C1" t="s"><v>3</v></c></row>)";
    }
    sheet += R"(<row r="2">)";
    for (int c = 0; c < cells; ++c) {
        sheet += R"(<c t="s"><v>0</v></c>)";
    }
    sheet += "</row></sheetData></worksheet>";
    add("xl/worksheets/sheet1.xml", sheet);
    EXPECT_EQ(zipClose(zip, nullptr), ZIP_OK);
    return path;
}

QString WriteCsv(const QTemporaryDir& dir, qint64 cells) {
    const QString path = dir.filePath(QStringLiteral("cells.csv"));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("ФИО;Должность;Табельный номер\n").toUtf8());
    const QByteArray line = QByteArray("a;").repeated(100) + '\n';
    for (qint64 written = 0; written < cells; written += 100) {
        file.write(line);
    }
    return path;
}

// The reason a staff list is refused, or "" when it is read.
std::string Refusal(const QString& path, const TableLimits& limits = {}) {
    try {
        StaffList::Read(path, limits);
        return {};
    } catch (const core::FileError& error) {
        return error.what();
    }
}

TEST(StaffListLimits, ASharedStringCountsAtEveryCellThatNamesIt) {
    QTemporaryDir dir;
    // Within the bound once, past it the second time it is named: refused, small as the file is.
    const QString big = AmplifyingWorkbook(dir, (kMaxTableTextChars / 2) + 1000, 10);
    EXPECT_LT(QFileInfo(big).size(), 256 * 1024);
    const std::string refused = Refusal(big);
    EXPECT_NE(refused.find("«" + big.toStdString() + "»: текста в его ячейках больше 64 МБ"), std::string::npos)
        << refused;
    EXPECT_NE(refused.find("общая строка книги считается в каждой ячейке"), std::string::npos);
    // The count is of uses, not of strings: the same string four times is within a bound it
    // passes five times.
    const TableLimits limits{kMaxTableCells, 5 * 1000 - 1};
    EXPECT_EQ(Refusal(AmplifyingWorkbook(dir, 1000, 4), limits), "");
    EXPECT_NE(Refusal(AmplifyingWorkbook(dir, 1000, 5), limits).find("больше 4 999 знаков"), std::string::npos);
}

TEST(StaffListLimits, MoreCellsThanAnyStaffListIsRefusedAtOnce) {
    QTemporaryDir dir;
    // The real bound, just passed: a file of some 4 MB, far below the size bound.
    const std::string refused = Refusal(WriteCsv(dir, kMaxTableCells + 100));
    EXPECT_NE(refused.find("в нём больше 2 000 000 заполненных ячеек"), std::string::npos) << refused;
    // Within the bound the same file is read.
    const TableLimits tight{1000, kMaxTableTextChars};
    EXPECT_EQ(Refusal(WriteCsv(dir, 900), tight), "");
    EXPECT_NE(Refusal(WriteCsv(dir, 1100), tight).find("больше 1 000 заполненных ячеек"), std::string::npos);
    // A workbook's cells count alike.
    EXPECT_NE(Refusal(AmplifyingWorkbook(dir, 3, 1200), tight).find("больше 1 000 заполненных ячеек"),
              std::string::npos);
}

}  // namespace
}  // namespace report
