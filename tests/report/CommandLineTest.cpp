// The command line: its output, its exit status, and what it says about bad requests.
#include <gtest/gtest.h>

#include <sstream>

#include <QFile>
#include <QTemporaryDir>

#include "report/CommandLine.h"
#include "tests/report/ReportTestSupport.h"

namespace report {
namespace {

using reporttest::CalmSchedule;
using reporttest::ConflictSchedule;
using reporttest::WriteSchedule;

// Exercises RunCommandLine with argument lists as a user would type them, then the two helpers
// that decide how the program starts. RunWith adds the program name, captures both streams and
// returns them with the exit status as an Outcome. Results belong on the output stream and
// refusals on the error stream, so the tests look at both. The schedules are written afresh for
// each test into a temporary folder, and the last test changes the process environment and puts it
// back.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Takes the list by value because it puts the program's name in front; callers pass just what
// follows that name.
Outcome RunWith(QStringList arguments) {
    arguments.prepend(QStringLiteral("vacation-planner"));
    std::ostringstream out;
    std::ostringstream err;
    const int status = RunCommandLine(arguments, out, err);
    return {status, out.str(), err.str()};
}

// Splits the output for comparison line by line; the newline that ends the last line yields no
// extra empty entry.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

class CommandLineTest : public ::testing::Test {
protected:
    // Declared before the two paths because their initialisers already write into this folder.
    QTemporaryDir dir_;
    QString conflicts_ = WriteSchedule(QDir(dir_.path()), QStringLiteral("conflicts.grf"), ConflictSchedule());
    QString calm_ = WriteSchedule(QDir(dir_.path()), QStringLiteral("calm.grf"), CalmSchedule());
};

TEST_F(CommandLineTest, CheckListsConflictsAndTotalsOffTheNorm) {
    const Outcome run = RunWith({QStringLiteral("--check"), conflicts_});
    EXPECT_EQ(run.status, kExitConflicts);
    EXPECT_EQ(run.err, "");
    // The two periods share 10 to 14 May, hence the conflict. From 10 to 23 May is 14 days, which
    // falls short of the 28 that apply when --norm is not given.
    const std::vector<std::string> expected = {
        "Пересечение: Иванов Иван Иванович (01.05.2027–14.05.2027) — заместитель Петров Пётр Петрович (10.05.2027–23.05.2027)",
        "Норма: Петров Пётр Петрович — 14 дн. отпуска вместо 28",
    };
    EXPECT_EQ(Lines(run.out), expected);
}

TEST_F(CommandLineTest, CheckWithoutConflictsSucceeds) {
    const Outcome run = RunWith({QStringLiteral("--check"), calm_, QStringLiteral("--norm"), QStringLiteral("13")});
    // Totals off the norm are printed but do not alter the status: two such lines still end in
    // kExitNoConflict. The remaining person is not listed because his total equals the 13 asked
    // for.
    EXPECT_EQ(run.status, kExitNoConflict);
    const std::vector<std::string> expected = {
        "Норма: Иванов Иван Иванович — 28 дн. отпуска вместо 13",
        "Норма: Сидоров Сидор Сидорович — 28 дн. отпуска вместо 13",
    };
    EXPECT_EQ(Lines(run.out), expected);
}

TEST_F(CommandLineTest, AnUnreadableDeputyListStopsTheCheck) {
    core::ScheduleTable table = ConflictSchedule();
    // Only row 3 is spoiled, so the conflict of row 1 is found before the check reaches the
    // unreadable list.
    table.SetCell(core::kDeputiesColumn, 3, "x");
    const QString path = WriteSchedule(QDir(dir_.path()), QStringLiteral("bad.grf"), table);
    const Outcome run = RunWith({QStringLiteral("--check"), path});
    // Failure takes precedence over the conflict already found, since the check did not get to its
    // end. What was found still goes to the output, and the error stream says that the check is
    // unfinished and why.
    EXPECT_EQ(run.status, kExitFailure);
    EXPECT_EQ(Lines(run.out).size(), 2U);  // the conflict before the bad list, and the norm
    EXPECT_NE(run.err.find("не закончена"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("не номер сотрудника"), std::string::npos) << run.err;
}

TEST_F(CommandLineTest, FilesThatCannotBeRead) {
    const QString missing = dir_.filePath(QStringLiteral("missing.grf"));
    // A folder is the second case: the path exists, yet it cannot be opened as a file, and the
    // message is the same as for a missing one.
    for (const QString& path : {missing, dir_.path()}) {
        const Outcome run = RunWith({QStringLiteral("--check"), path});
        EXPECT_EQ(run.status, kExitFailure);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find("Не удалось открыть файл «" + path.toStdString() + "»"), std::string::npos) << run.err;
    }
    // An export whose schedule cannot be read must fail before it creates the document.
    const Outcome run = RunWith({QStringLiteral("--export"), missing, dir_.filePath(QStringLiteral("t7.pdf"))});
    EXPECT_EQ(run.status, kExitFailure);
    EXPECT_NE(run.err.find("файл не найден"), std::string::npos) << run.err;
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("t7.pdf"))));
}

TEST_F(CommandLineTest, ExportWritesTheDocument) {
    // The ending of the name chooses the format, so the same request is run for both.
    for (const char* name : {"t7.pdf", "t7.xlsx"}) {
        const QString out = dir_.filePath(QString::fromLatin1(name));
        const Outcome run = RunWith({QStringLiteral("--export"), conflicts_, out, QStringLiteral("--year"), QStringLiteral("2027"),
                                 QStringLiteral("--organization"), QStringLiteral("ООО «Ромашка»"), QStringLiteral("--department"),
                                 QStringLiteral("Склад"), QStringLiteral("--norm"), QStringLiteral("24")});
        // The exported schedule does contain a conflict; this command reports success all the
        // same, because the document was written.
        EXPECT_EQ(run.status, kExitNoConflict) << run.err;
        EXPECT_NE(run.out.find(out.toStdString()), std::string::npos);
        QFile file(out);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The first four bytes tell the formats apart: a PDF starts with its own marker, and an
        // xlsx file is a ZIP package, which starts with PK and the bytes 3 and 4.
        const QByteArray magic = QByteArray(name).endsWith("pdf") ? QByteArray("%PDF") : QByteArray("PK\x03\x04");
        EXPECT_EQ(file.read(4), magic) << name;
    }
}

TEST_F(CommandLineTest, BadRequestsSayWhatIsWrong) {
    const QString pdf = dir_.filePath(QStringLiteral("t7.pdf"));
    struct Case {
        QStringList arguments;
        const char* message;
    };
    // The cases cover missing files, an unsupported ending, bad or absent values, an unknown
    // option, an extra file, both commands at once, and an option that belongs to the other
    // command.
    const Case cases[] = {
        {{QStringLiteral("--check")}, "Не указан файл графика"},
        {{QStringLiteral("--export"), conflicts_}, "Нужны файл графика и файл документа"},
        {{QStringLiteral("--export"), conflicts_, dir_.filePath(QStringLiteral("t7.doc"))}, "нужно имя с окончанием .pdf или .xlsx"},
        {{QStringLiteral("--export"), conflicts_, pdf, QStringLiteral("--year"), QStringLiteral("двадцать")}, "Год «двадцать» не годится"},
        {{QStringLiteral("--export"), conflicts_, pdf, QStringLiteral("--year")}, "После «--year» нужно значение"},
        {{QStringLiteral("--export"), conflicts_, pdf, QStringLiteral("--norm"), QStringLiteral("0")}, "Норма «0» не годится"},
        {{QStringLiteral("--export"), conflicts_, pdf, QStringLiteral("--colour")}, "Неизвестный параметр «--colour»"},
        {{QStringLiteral("--check"), conflicts_, calm_}, "Лишний параметр"},
        {{QStringLiteral("--check"), conflicts_, QStringLiteral("--export")}, "а не оба"},
        {{QStringLiteral("--check"), conflicts_, QStringLiteral("--year"), QStringLiteral("2027")}, "только для --export"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome run = RunWith(c.arguments);
        EXPECT_EQ(run.status, kExitFailure);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // A refused request is also followed by the usage text, on the error stream, so the output
        // stays empty for whoever reads it.
        EXPECT_NE(run.err.find("Как вызывать"), std::string::npos) << run.err;
    }
    // Several of the refused requests name this very file, so the arguments have to be judged
    // before anything is written.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST(IsCommandLineRun, OnlyCheckAndExport) {
    EXPECT_TRUE(IsCommandLineRun({QStringLiteral("vp"), QStringLiteral("--check"), QStringLiteral("a.grf")}));
    // The command need not come first: options of Qt itself may stand before it.
    EXPECT_TRUE(IsCommandLineRun({QStringLiteral("vp"), QStringLiteral("-platform"), QStringLiteral("xcb"), QStringLiteral("--export")}));
    EXPECT_FALSE(IsCommandLineRun({QStringLiteral("vp")}));
    EXPECT_FALSE(IsCommandLineRun({QStringLiteral("vp"), QStringLiteral("a.grf")}));
    EXPECT_FALSE(IsCommandLineRun({QStringLiteral("--check")}));  // the program's own name
}

TEST(UseOffscreenPlatformWithoutDisplay, OnlyWhenNothingIsThere) {
    // The three variables belong to the whole process, so their values are kept here and put back
    // at the end, or later tests would run with changed ones.
    const QByteArray display = qgetenv("DISPLAY");
    const QByteArray wayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    qunsetenv("QT_QPA_PLATFORM");
    // First case: neither a display nor a platform is named, so offscreen is chosen.
    UseOffscreenPlatformWithoutDisplay();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray("offscreen"));
    qunsetenv("QT_QPA_PLATFORM");
    qputenv("DISPLAY", ":7");
    // With DISPLAY set, the platform variable must stay unset and Qt is left to choose.
    UseOffscreenPlatformWithoutDisplay();
    EXPECT_TRUE(qgetenv("QT_QPA_PLATFORM").isEmpty());
    qunsetenv("DISPLAY");
    qputenv("QT_QPA_PLATFORM", "xcb");
    // A platform that was already chosen is kept, even though there is no display.
    UseOffscreenPlatformWithoutDisplay();
    EXPECT_EQ(qgetenv("QT_QPA_PLATFORM"), QByteArray("xcb"));
    // qgetenv gives a null array for a variable that was not set, so isNull tells that apart from
    // one set to an empty text. The checks above are EXPECT, which let the test go on after a
    // failure, so this part is reached then too.
    auto restore = [](const char* name, const QByteArray& value) {
        if (value.isNull()) qunsetenv(name); else qputenv(name, value);
    };
    restore("DISPLAY", display);
    restore("WAYLAND_DISPLAY", wayland);
    restore("QT_QPA_PLATFORM", platform);
}

}  // namespace
}  // namespace report
