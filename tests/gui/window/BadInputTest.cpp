// Files that are no schedule at all open without a crash, and the window keeps working.
#include <random>

#include <QFile>

#include "fileio/TextCodec.h"
#include "tests/gui/window/WindowTestFixture.h"
#include "window/TaggedPanel.h"

namespace window_test {
namespace {

class BadInput : public WindowTest {
protected:
    // After any file, every row still has its ten entries and a numeric total, and a good
    // schedule loads as usual.
    void ExpectWindowStillWorks() {
        for (int row = 1; row <= 20; ++row) {
            ASSERT_EQ(PeriodList(row)->count(), 10);
            bool number = false;
            TotalEdit(row)->text().toInt(&number);
            EXPECT_TRUE(number) << row;
        }
        errors.clear();
        OpenWithMenu(WriteFile(QStringLiteral("good.grf"),
                               ScheduleText({ScheduleLine("1", "", "Иванов", {{"01032008", "10032008"}})})));
        EXPECT_TRUE(errors.isEmpty());
        EXPECT_EQ(NameLabel(1)->text(), QStringLiteral("Иванов"));
        EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 01/03/2008 - 10/03/2008 [ 10 ]"));
        EXPECT_TRUE(NameLabel(2)->text().isEmpty());
    }
};

TEST_F(BadInput, BinaryFileOpens) {
    std::mt19937 random(2008);
    std::string bytes(200000, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random() % 256);
        if (byte == 26 || byte == 0) {
            byte = 27;  // keep reading to the end; Ctrl+Z and NUL cases follow below
        }
    }
    OpenWithMenu(WriteFile(QStringLiteral("binary.grf"), bytes));
    EXPECT_LE(errors.size(), 1);  // a deputy list of noise may be reported, nothing else
    ExpectWindowStillWorks();
}

TEST_F(BadInput, EveryByteValueButNulOpens) {
    std::string bytes;
    for (int round = 0; round < 50; ++round) {
        for (int byte = 1; byte < 256; ++byte) {
            bytes += static_cast<char>(byte);
        }
    }
    OpenWithMenu(WriteFile(QStringLiteral("bytes.grf"), bytes));
    ExpectWindowStillWorks();
}

// No text holds a NUL: a name with one is refused, named by its line, and nothing of it is shown.
TEST_F(BadInput, ANulInANameIsRefusedWithTheLineItStandsIn) {
    OpenWithMenu(WriteFile(QStringLiteral("good.grf"),
                           ScheduleText({ScheduleLine("1", "", "Иванов", {{"01032008", "10032008"}})})));
    const QString path = WriteFile(QStringLiteral("nul.grf"), std::string("1;;A;\r\n2;;Iv\0an;\r\n", 17));
    OpenWithMenu(path);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.front().contains(QStringLiteral("в строке 2 нулевой байт (\\x00)"))) << Utf8(errors.front());
    EXPECT_EQ(NameLabel(1)->text(), QStringLiteral("Иванов")) << "the open schedule stays";
    ExpectWindowStillWorks();
}

TEST_F(BadInput, FiftyMegabyteLineWithoutSeparatorsOpens) {
    const std::string line(50 * 1024 * 1024, '7');
    OpenWithMenu(WriteFile(QStringLiteral("long.grf"), line));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(Cell(1, 1).size(), line.size());
    EXPECT_TRUE(NameLabel(1)->text().isEmpty());
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1  -  [ 0 ]"));
    ExpectWindowStillWorks();
}

// A name of 50 MB opens whole and is painted (how quickly: the worst-file benchmark).
TEST_F(BadInput, FiftyMegabyteNameOpens) {
    std::string line = "1;;";
    line.append(50 * 1024 * 1024, '\xDF');  // "Я" in Windows-1251
    line += ";;01032008;10032008;";
    OpenWithMenu(WriteFile(QStringLiteral("name.grf"), line));
    RowPanel(1)->grab();  // the name is painted too
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_TRUE(NameLabel(1)->text().startsWith(QStringLiteral("ЯЯЯЯ")));
    EXPECT_EQ(PeriodList(1)->itemText(0), QStringLiteral("1 01/03/2008 - 10/03/2008 [ 10 ]"));
    ExpectWindowStillWorks();
}

// A name is text, never markup: tags show as typed and nothing is fetched for them.
TEST_F(BadInput, NamesThatLookLikeMarkupShowAsTheyStand) {
    const QString names[] = {QStringLiteral("<b>Иванов</b>"), QStringLiteral("<img src=\"/dev/zero\">"),
                             QStringLiteral("Петрова & <i>Ко</i>")};
    std::vector<std::string> lines;
    for (const QString& name : names) {
        lines.push_back(ScheduleLine("1", "", Utf8(name), {}));
    }
    OpenWithMenu(WriteSchedule(lines));
    ASSERT_TRUE(errors.isEmpty());
    for (int row = 1; row <= 3; ++row) {
        QLabel* label = NameLabel(row);
        EXPECT_EQ(label->text(), names[row - 1]);
        // Drawn exactly like a plain text label beside it.
        QLabel plain(label->parentWidget());
        plain.setTextFormat(Qt::PlainText);
        plain.setText(names[row - 1]);
        plain.setAlignment(label->alignment());
        plain.setGeometry(label->geometry());
        EXPECT_TRUE(label->grab().toImage() == plain.grab().toImage()) << row;
    }
}

// A file written by Linux tools ends its lines with LF alone: every employee loads, and a plain
// save keeps all five, written back with CR LF.
TEST_F(BadInput, LinesEndedByLineFeedsAloneKeepEveryEmployeeThroughASave) {
    const QStringList names{QStringLiteral("Иванов"), QStringLiteral("Петрова"), QStringLiteral("Сидоров"),
                            QStringLiteral("Кузнецова"), QStringLiteral("Орлов")};
    std::string text;
    for (int row = 1; row <= 5; ++row) {
        text += std::to_string(row) + ";;" + *fileio::ToCp1251(names[row - 1]) + ";;0" + std::to_string(row) +
                "032008;1" + std::to_string(row) + "032008;\n";
    }
    const QString path = WriteFile(QStringLiteral("lf.grf"), text);
    for (const bool saved : {false, true}) {
        SCOPED_TRACE(saved ? "opened again after the save" : "opened");
        OpenWithMenu(path);
        for (int row = 1; row <= 5; ++row) {
            EXPECT_EQ(NameLabel(row)->text(), names[row - 1]) << row;
            EXPECT_EQ(TotalEdit(row)->text(), QString::number(11)) << row;
        }
        EXPECT_TRUE(NameLabel(6)->text().isEmpty());
        TriggerMenu("N9");  // "Сохранить", to the file opened
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(bytes.count("\r\n"), 21);
    EXPECT_EQ(bytes.count('\n'), 21);
    EXPECT_TRUE(errors.isEmpty()) << errors.join('\n').toStdString();
    ExpectWindowStillWorks();
}

TEST_F(BadInput, CtrlZEndsTheFile) {
    std::string text = ScheduleText({ScheduleLine("1", "", "Иванов", {{"01032008", "10032008"}}),
                                     ScheduleLine("2", "", "Петрова", {{"05032008", "07032008"}}),
                                     ScheduleLine("3", "", "Сидоров", {{"05032008", "07032008"}})});
    text.insert(text.find("05032008"), 1, '\x1a');
    OpenWithMenu(WriteFile(QStringLiteral("ctrlz.grf"), text));
    EXPECT_EQ(NameLabel(2)->text(), QStringLiteral("Петрова"));
    EXPECT_EQ(PeriodList(2)->itemText(0), QStringLiteral("1  -  [ 0 ]"));
    EXPECT_TRUE(NameLabel(3)->text().isEmpty());
    ExpectWindowStillWorks();
}

TEST_F(BadInput, ExtraLinesAndFieldsAreIgnored) {
    std::vector<std::string> lines;
    for (int row = 1; row <= 30; ++row) {
        lines.push_back(
            ScheduleLine(std::to_string(row), "", "Сотрудник " + std::to_string(row), {{"01032008", "02032008"}}) +
            "лишнее;01012008;");
    }
    OpenWithMenu(WriteSchedule(lines));
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_EQ(NameLabel(20)->text(), QStringLiteral("Сотрудник 20"));
    EXPECT_EQ(Cell(25, 1), "");
    EXPECT_EQ(Cell(1, 21), "");
    ExpectWindowStillWorks();
}

}  // namespace
}  // namespace window_test
