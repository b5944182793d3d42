// The built program as a process, without a display: its answers to its options, the
// command-line runs with their exit statuses and nothing of Qt's own on their streams, and the
// window's start without a display.
#include <csignal>
#include <ostream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "app/CommandLine.h"
#include "app/QuietStart.h"
#include "fileio/FileStore.h"
#include "fileio/SaveBackup.h"

namespace {

// Starts the built program as a child process and compares its exit status, output and error
// stream with what a terminal user should get. RunProgram strips the display settings from the
// environment and gathers the three results in an Outcome. The table cases cover answers that need
// no schedule, while the ProgramRuns fixture writes small schedules to a temporary folder for the
// check, export and notices runs. Some tests start the program through bash to limit file size,
// and one forks a child that is killed in the middle of a save.
struct Outcome {
    int exitCode = -1;
    QString out;
    QString err;
};

// The program without a display, as root has it from a terminal: no runtime folder either.
Outcome RunProgram(const QStringList& arguments, const QString& platform = QString(),
                   const QString& folder = QString()) {
    // A copy of the test's own environment; changing it does not touch the test process.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited QT_QPA_PLATFORM, such as offscreen, would give Qt a platform that needs no
    // display and hide the case under test.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR"}) {
        environment.remove(QString::fromLatin1(name));
    }
    // Set after the loop, which would otherwise remove it again.
    if (!platform.isEmpty()) {
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    }
    QProcess program;
    program.setProcessEnvironment(environment);
    // With no folder given the child keeps the test's working directory; relative file names need
    // the folder set.
    if (!folder.isEmpty()) {
        program.setWorkingDirectory(folder);
    }
    program.start(QStringLiteral(VP_TEST_PROGRAM), arguments);
    // Also false when the program could not be started, hence the error string. EXPECT is used
    // because ASSERT cannot return from a function that has a result.
    EXPECT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
    // After a crash the exit code means nothing, so the way the process ended is checked on its
    // own.
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    return {program.exitCode(), QString::fromUtf8(program.readAllStandardOutput()),
            QString::fromUtf8(program.readAllStandardError())};
}

// Both streams are compared whole, so a single stray warning from Qt fails the case.
struct ProgramCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    QString output;
    QString errors;
};

void PrintTo(const ProgramCase& c, std::ostream* out) { *out << c.name; }

class ProgramOptions : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramOptions, AnswerWithoutADisplay) {
    const ProgramCase& c = GetParam();
    const Outcome run = RunProgram(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.out, c.output);
    EXPECT_EQ(run.err, c.errors);
}

// No row creates schedule.grf, and the expected texts speak of the options or the display, never
// of a missing file.
INSTANTIATE_TEST_SUITE_P(
    Table, ProgramOptions,
    ::testing::Values(
        ProgramCase{"Version", {"--version"}, 0, QStringLiteral("vacation-planner " VP_TEST_PROJECT_VERSION "\n"), {}},
        ProgramCase{"HelpWithAFile", {"schedule.grf", "--help"}, 0, app::HelpText(), {}},
        ProgramCase{"UnknownOption",
                    {"--bogus", "schedule.grf"},
                    2,
                    {},
                    QStringLiteral("vacation-planner: неизвестный параметр «--bogus»\n"
                                   "Список параметров: vacation-planner --help\n")},
        ProgramCase{
            "ExportWithoutDocument",
            {"--export", "schedule.grf"},
            2,
            {},
            QStringLiteral("vacation-planner: не указан файл документа: --output ДОКУМЕНТ.pdf или ДОКУМЕНТ.xlsx\n"
                           "Список параметров: vacation-planner --help\n")},
        ProgramCase{"WindowWithoutADisplay",
                    {"schedule.grf"},
                    app::kNoDisplayExitCode,
                    {},
                    QString::fromUtf8(app::kNoDisplayMessage)}),
    [](const ::testing::TestParamInfo<ProgramCase>& info) { return std::string(info.param.name); });

// Asked for the X11 platform by name, with no display to connect to: the same message, not
// Qt's abort.
TEST(ProgramWindow, TheXcbPlatformWithoutADisplay) {
    const Outcome run = RunProgram({}, QStringLiteral("xcb"));
    EXPECT_EQ(run.exitCode, app::kNoDisplayExitCode);
    EXPECT_EQ(run.err, QString::fromUtf8(app::kNoDisplayMessage));
}

// Each test gets a new fixture object, and so its own folder with both schedules already written
// before the body runs; the folder goes when the fixture is destroyed.
class ProgramRuns : public ::testing::Test {
protected:
    // The length comes from the QByteArray, so text holding NUL bytes is written whole. The QFile
    // closes as the function returns, so the content is in place before a program reads it.
    QString Write(const QString& name, const QByteArray& text) {
        QFile file(dir.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return dir.filePath(name);
    }

    // Must stay declared before the two paths below: members are initialised in this order, and
    // their initialisers call Write, which uses this folder.
    QTemporaryDir dir;
    // Row 1 names row 2; their June vacations overlap. A has 14 (12 June is a holiday) + 14 days.
    QString conflict = Write(QStringLiteral("conflict.grf"),
                             "1;2;A;;01062027;15062027;01082027;14082027;;;;;;;;;;;;;;;;;;\r\n"
                             "2;;B;;10062027;20062027;;;;;;;;;;;;;;;;;;;;\r\n");
    // Row 1 still names row 2, but B is away from 1 to 28 July, between A's vacations of 1 to 15
    // June and 1 to 14 August, so nothing overlaps.
    QString calm = Write(QStringLiteral("calm.grf"),
                         "1;2;A;;01062027;15062027;01082027;14082027;;;;;;;;;;;;;;;;;;\r\n"
                         "2;;B;;01072027;28072027;;;;;;;;;;;;;;;;;;;;\r\n");
};

TEST_F(ProgramRuns, CheckSaysByItsExitStatusWhetherThereAreProblems) {
    // The length 16 is given because the PNG header holds NUL bytes, at the first of which a
    // QByteArray made from the pointer alone would stop.
    const QString picture =
        Write(QStringLiteral("picture.grf"), QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + QByteArray(200, '\x7f'));
    // Readable text with semicolons is not enough: a staff table must be refused with the same
    // words as the picture.
    const QString table = Write(QStringLiteral("table.grf"),
                                "ФИО;Должность;Табельный номер;Подразделение;Дней\r\nИванов;Кассир;1;Касса;28;\r\n");
    struct Case {
        QString file;
        int exitCode;
        const char* says;  // in the output (0, 1) or the errors (2)
    };
    // The last row passes the folder itself, which exists but cannot be read as a file.
    const Case cases[] = {
        {conflict, 1, "пересечение с заместителем B (строка 2)"},
        {calm, 0, ""},
        {dir.filePath(QStringLiteral("missing.grf")), 2, "файл не найден"},
        {picture, 2, "нет ни одной строки графика"},
        {table, 2, "нет ни одной строки графика"},
        {dir.path(), 2, "Не удалось"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // The unit each schedule stands for is given: without it the checks name the file's name
        // standing in for it.
        const Outcome run = RunProgram({QStringLiteral("--check"), QStringLiteral("--department=Касса"), c.file});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        // Status 2 puts its reason on the error stream, while problems found in a schedule go to
        // the output. For the calm file the sought text is empty and matches anything, so the
        // stricter checks below decide.
        EXPECT_TRUE((c.exitCode == 2 ? run.err : run.out).contains(QString::fromUtf8(c.says)))
            << run.out.toStdString() << run.err.toStdString();
        // Status 1 is a result of the check and not a failure to run, so the error stream must be
        // empty then too.
        if (c.exitCode != 2) {
            EXPECT_EQ(run.err, QString()) << "nothing of Qt's own";
        }
        if (c.exitCode == 0) {
            EXPECT_EQ(run.out, QString());
        }
    }
}

TEST_F(ProgramRuns, ExportWritesTheDocumentAndTellsTheProblems) {
    struct Case {
        QStringList arguments;
        // Kept apart from the arguments because the rows name the document in three ways:
        // --output, -o, and a bare last word ending in .pdf.
        QString document;
        int exitCode;
    };
    const QString pdf = dir.filePath(QStringLiteral("t7.pdf"));
    const QString xlsx = dir.filePath(QStringLiteral("t7.xlsx"));
    const QString old = dir.filePath(QStringLiteral("old.pdf"));
    const Case cases[] = {
        {{QStringLiteral("--export"), calm, QStringLiteral("--output"), pdf, QStringLiteral("--department"),
          QStringLiteral("Касса")},
         pdf,
         0},
        {{QStringLiteral("--export"), conflict, calm, QStringLiteral("-o"), xlsx, QStringLiteral("--year=2027")},
         xlsx,
         1},
        {{QStringLiteral("--export"), conflict, old}, old, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome run = RunProgram(c.arguments);
        // Status 1 tells of problems in the schedules, not of a missing document, so the checks
        // below hold for both statuses.
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_EQ(run.out, QStringLiteral("Записан график отпусков «%1»\n").arg(c.document));
        // Problems go to the error stream here, unlike with --check: it is empty exactly when the
        // status is 0.
        EXPECT_EQ(run.err.isEmpty(), c.exitCode == 0) << run.err.toStdString();
        QFile document(c.document);
        ASSERT_TRUE(document.open(QIODevice::ReadOnly));
        // A PDF begins with %PDF and a workbook is a ZIP archive, which begins with PK, 3, 4; this
        // shows that the file's ending chose the format.
        EXPECT_EQ(document.read(4),
                  c.document.endsWith(QLatin1String(".pdf")) ? QByteArray("%PDF") : QByteArray("PK\x03\x04"));
    }
    // Nothing could be written: status 2, no file.
    const QString nowhere = dir.filePath(QStringLiteral("missing/t7.pdf"));
    const Outcome run = RunProgram({QStringLiteral("--export"), calm, QStringLiteral("-o"), nowhere});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains(QStringLiteral("папка не найдена"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(nowhere));
}

// The workbook is put together beside the document, never in the temporary folder; a write the
// system refuses (a file-size limit, SIGXFSZ ignored as a shell's trap leaves it) is named by
// its reason, in the program's words alone, and leaves nothing behind.
TEST_F(ProgramRuns, TheWorkbooksScratchAndItsFailures) {
    QDir(dir.path()).mkdir(QStringLiteral("tmp"));
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    const QString tmp = dir.filePath(QStringLiteral("tmp"));
    const QString out = dir.filePath(QStringLiteral("out"));
    auto run = [&](const QString& limit) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove(QStringLiteral("DISPLAY"));
        // Qt takes its temporary folder from TMPDIR, so scratch left there would show in the
        // listing of tmp at the end.
        environment.insert(QStringLiteral("TMPDIR"), tmp);
        QProcess shell;
        shell.setProcessEnvironment(environment);
        // The size limit and the ignored signal both survive exec, which also makes the shell's
        // exit code the program's own. With the signal ignored, a write past the limit returns an
        // error and does not kill the process. Bash counts the limit in blocks of 1024 bytes, so 8
        // means 8 KiB. The words after the script become $0, $1 and $2, and need no quoting inside
        // it.
        shell.start(QStringLiteral("/bin/bash"),
                    {QStringLiteral("-c"),
                     QStringLiteral("trap '' XFSZ; ulimit -f %1; exec \"$0\" --export \"$1\" -o \"$2\"").arg(limit),
                     QStringLiteral(VP_TEST_PROGRAM), conflict, out + QStringLiteral("/t7.xlsx")});
        EXPECT_TRUE(shell.waitForFinished(60000));
        return Outcome{shell.exitCode(), QString::fromUtf8(shell.readAllStandardOutput()),
                       QString::fromUtf8(shell.readAllStandardError())};
    };
    const Outcome limited = run(QStringLiteral("8"));
    // The conflicting schedule alone would give 1; a document that could not be written outranks
    // that.
    EXPECT_EQ(limited.exitCode, 2);
    EXPECT_EQ(limited.err,
              QStringLiteral("Не удалось сохранить файл «%1/t7.xlsx»: файл больше, чем позволяет система\n").arg(out));
    // Hidden entries are listed too, so a scratch file whose name starts with a dot would be
    // found.
    EXPECT_TRUE(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    // The same export with the limit lifted shows that the limit caused the failure; the status is
    // now 1 for the overlap.
    const Outcome written = run(QStringLiteral("unlimited"));
    EXPECT_EQ(written.exitCode, 1) << written.err.toStdString();
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("t7.xlsx")});
    EXPECT_TRUE(QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
}

// --notices as a process: status 0 with every vacation of the range given its notice, 1 when a
// period there gets none (named on the error stream, the others written), 2 with nothing written.
TEST_F(ProgramRuns, NoticesSayByTheirExitStatusWhatWasWritten) {
    // Row 1 is sound, while row 2 starts on 31 June, a day that does not exist, so one notice can
    // be written and one cannot.
    const QString broken = Write(QStringLiteral("broken.grf"),
                                 "1;;A;;01062027;15062027;;;;;;;;;;;;;;;;;;;;\r\n"
                                 "2;;B;;31062027;10072027;;;;;;;;;;;;;;;;;;;;\r\n");
    const QString pdf = dir.filePath(QStringLiteral("уведомления.pdf"));
    struct Case {
        QStringList files;
        const char* from;
        const char* to;
        int exitCode;
        // Vacations that start within the range; 0 means that neither a document nor an output
        // line is expected.
        int notices;
        const char* says;  // on the error stream
    };
    // From 1 to 14 June only A's first vacation in calm.grf starts, which makes 1. Over the whole
    // of June, conflict.grf adds starts on 1 and 10 June, which makes 3. That row also writes its
    // first date as 1.6.2027, without leading zeros.
    const Case cases[] = {
        {{calm}, "01.06.2027", "14.06.2027", 0, 1, ""},
        {{conflict, calm}, "1.6.2027", "30.06.2027", 0, 3, ""},
        {{broken},
         "01.06.2027",
         "05.07.2027",
         1,
         1,
         "отпуск №1: даты «31.06.2027» нет в календаре — уведомление не составлено"},
        {{calm}, "01.09.2027", "30.09.2027", 2, 0, "с 01.09.2027 по 30.09.2027 не начинается ни один отпуск"},
        {{calm, dir.filePath(QStringLiteral("missing.grf"))}, "01.06.2027", "14.06.2027", 2, 0, "файл не найден"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.files.join(' ').toStdString() + " " + c.from);
        // All rows write to the same path, so a document left by an earlier row would spoil the
        // check that a failed run makes none.
        QFile::remove(pdf);
        const Outcome run =
            RunProgram(QStringList{QStringLiteral("--notices")} + c.files +
                       QStringList{QStringLiteral("--from"), QString::fromLatin1(c.from), QStringLiteral("--to"),
                                   QString::fromLatin1(c.to), QStringLiteral("-o"), pdf});
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
        EXPECT_EQ(run.err.isEmpty(), c.exitCode == 0) << "nothing of Qt's own: " << run.err.toStdString();
        EXPECT_EQ(QFile::exists(pdf), c.notices > 0);
        // The path goes in by the last arg() call, so a percent sign in it could not be taken for
        // a place marker.
        EXPECT_EQ(run.out,
                  c.notices > 0
                      ? QStringLiteral("Записаны уведомления о начале отпуска (%1) «%2»\n").arg(c.notices).arg(pdf)
                      : QString());
        if (c.notices == 0) {
            continue;
        }
        // Needs pdfinfo on the PATH; if it cannot be started, the wait below fails the test.
        QProcess info;
        info.start(QStringLiteral("pdfinfo"), {pdf});
        ASSERT_TRUE(info.waitForFinished(30000));
        // Two notices share a page, rounded up: 1 notice gives (1 + 1) / 2 = 1 page and 3 give 2.
        // The line break in the pattern keeps 1 from matching 10.
        EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput())
                        .contains(QRegularExpression(QStringLiteral("Pages:\\s+%1\n").arg((c.notices + 1) / 2))));
    }
}

// A notices document the system refuses to take whole (a file-size limit, SIGXFSZ ignored as a
// shell's trap leaves it) is named by its reason, and the file it was to replace stays as it was.
TEST_F(ProgramRuns, NoticesThatCannotBeSavedKeepTheOldFile) {
    QDir(dir.path()).mkdir(QStringLiteral("out"));
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString pdf = out + QStringLiteral("/уведомления.pdf");
    {
        // The block ends this object's life, which flushes and closes the file before the program
        // starts.
        QFile old(pdf);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("last week's notices");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    QProcess shell;
    shell.setProcessEnvironment(environment);
    // The range holds one notice, and even that document must exceed the 8 KiB limit for the test
    // to reach the failing write.
    shell.start(
        QStringLiteral("/bin/bash"),
        {QStringLiteral("-c"),
         QStringLiteral(
             "trap '' XFSZ; ulimit -f 8; exec \"$0\" --notices \"$1\" --from 01.06.2027 --to 14.06.2027 -o \"$2\""),
         QStringLiteral(VP_TEST_PROGRAM), calm, pdf});
    ASSERT_TRUE(shell.waitForFinished(60000));
    EXPECT_EQ(shell.exitCode(), 2);
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardError()),
              QStringLiteral("Не удалось сохранить файл «%1»: файл больше, чем позволяет система\n").arg(pdf));
    EXPECT_EQ(QString::fromUtf8(shell.readAllStandardOutput()), QString());
    QFile old(pdf);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("last week's notices"));
    // The old file must be the only entry, hidden ones included, so no half-written replacement
    // stays beside it.
    EXPECT_EQ(QDir(out).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("уведомления.pdf")});
}

// A name from a file reaches the terminal with its control characters shown, never acted on,
// and no printed problem is longer than 1,000 characters.
TEST_F(ProgramRuns, CheckShowsControlCharactersAndKeepsLinesShort) {
    // One byte is one character in this encoding, so the name is 40,000 characters long, 40 times
    // what a printed line may hold.
    const QByteArray longName(40000, '\xc6');  // «Ж» in Windows-1251
    // Row 1 names row 2 as deputy and both are away from 10 to 14 June, so the check has an
    // overlap to report between the two awkward names.
    const QString path = Write(QStringLiteral("escapes.grf"),
                               "1;2;\x1b[31mRed\x07;;01062027;14062027;;;;;;;;;;;;;;;;;;;;\r\n"
                               "2;;" +
                                   longName + ";;10062027;20062027;;;;;;;;;;;;;;;;;;;;\r\n");
    const Outcome run = RunProgram({QStringLiteral("--check"), path});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_FALSE(run.out.contains(QChar(0x1b)));
    EXPECT_FALSE(run.out.contains(QChar(0x07)));
    EXPECT_TRUE(run.out.contains(QStringLiteral("\\x1B[31mRed\\x07"))) << run.out.left(2000).toStdString();
    const QStringList lines = run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Without a least number of lines, the loop below would pass on empty output.
    EXPECT_GE(lines.size(), 4);
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 1000);
    }
    EXPECT_TRUE(run.out.contains(QStringLiteral("ФИО длиннее 1000 знаков")));
}

// `--check *.grf` in a folder holding a file named like an option that sets the terminal's title
// and clears its screen: the name is refused and shown escaped, and with "--" it is checked.
TEST_F(ProgramRuns, AFileNamedLikeAnOptionNeitherActsNorSteersTheTerminal) {
    // ESC ]0; up to BEL sets a terminal's title, ESC [2J clears the screen and ESC [8m hides the
    // text after it. The two leading dashes make the whole name look like an option.
    const QString planted = QStringLiteral("--") + QChar(0x1b) + QStringLiteral("]0;PWNED") + QChar(0x07) +
                            QChar(0x1b) + QStringLiteral("[2J") + QChar(0x1b) + QStringLiteral("[8m.grf");
    // A copy of the conflicting schedule, so once it is really checked the status must be 1.
    QFile::copy(conflict, dir.filePath(planted));
    const QString shown = QStringLiteral("--\\x1B]0;PWNED\\x07\\x1B[2J\\x1B[8m.grf");
    const auto acted = [](const Outcome& run) {
        return run.out.contains(QChar(0x1b)) || run.err.contains(QChar(0x1b)) || run.err.contains(QChar(0x07));
    };

    // Run inside the folder with bare names, as a shell's *.grf gives them; a full path would not
    // begin with two dashes.
    const Outcome glob = RunProgram({QStringLiteral("--check"), planted, QStringLiteral("calm.grf")}, {}, dir.path());
    EXPECT_EQ(glob.exitCode, app::kUsageErrorCode);
    EXPECT_TRUE(glob.err.contains(QStringLiteral("«%1» — имя файла, а не параметр").arg(shown)))
        << glob.err.toStdString();
    EXPECT_FALSE(acted(glob));

    // After the bare "--" the same word is a file, and the problems printed for it must show its
    // name escaped as well.
    const Outcome checked = RunProgram(
        {QStringLiteral("--check"), QStringLiteral("--"), planted, QStringLiteral("calm.grf")}, {}, dir.path());
    EXPECT_EQ(checked.exitCode, 1) << checked.err.toStdString();
    EXPECT_TRUE(checked.out.contains(shown)) << checked.out.toStdString();
    EXPECT_FALSE(acted(checked));

    // The value of an option is a third way for control characters to reach a message.
    const Outcome year = RunProgram({QStringLiteral("--check"), QStringLiteral("--year"),
                                     QChar(0x1b) + QStringLiteral("[2J"), QStringLiteral("calm.grf")},
                                    {}, dir.path());
    EXPECT_EQ(year.exitCode, app::kUsageErrorCode);
    EXPECT_TRUE(year.err.contains(QStringLiteral("«\\x1B[2J»"))) << year.err.toStdString();
    EXPECT_FALSE(acted(year));
}

// A NUL in a name is refused the same way by every run, and nothing is written with the name cut.
TEST_F(ProgramRuns, ANulInANameIsRefusedAlikeByEveryRun) {
    // The length 52 covers the whole row with its two NUL bytes; without it the text would end
    // after "1;;Iv".
    const QString nul =
        Write(QStringLiteral("nul.grf"), QByteArray("1;;Iv\0an\0ov;;01062027;14062027;;;;;;;;;;;;;;;;;;;;\r\n", 52));
    const QString said = QStringLiteral("в строке 1 нулевой байт (\\x00)");
    const QString xlsx = dir.filePath(QStringLiteral("t7.xlsx"));
    const Outcome check = RunProgram({QStringLiteral("--check"), nul});
    const Outcome exported = RunProgram({QStringLiteral("--export"), QStringLiteral("--output"), xlsx, nul});
    for (const Outcome& run : {check, exported}) {
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.err.contains(said)) << run.err.toStdString();
        // "Iv" is the part before the first NUL, so seeing it would mean that the name had been
        // cut there and used.
        EXPECT_FALSE(run.out.contains(QStringLiteral("Iv")));
    }
    EXPECT_FALSE(QFile::exists(xlsx));
}

// A save in place killed half-way (a file with two names is always rewritten in place): the next
// check puts the whole old content back before it reads it, and says so on the error stream.
TEST_F(ProgramRuns, CheckPutsRightAFileWhoseSaveWasKilled) {
    const QString other = dir.filePath(QStringLiteral("copy.grf"));
    ASSERT_EQ(::link(QFile::encodeName(conflict).constData(), QFile::encodeName(other).constData()), 0);
    QFile original(conflict);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray old = original.readAll();
    // Closed so that the same object can be opened again at the end; opening a QFile that is
    // already open fails.
    original.close();
    // The save runs in a child because the kill ends the whole process. The hook is set there too,
    // so the test's own process never has it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        fileio::SetSaveStepHook([](fileio::SaveStep step) {
            if (step == fileio::SaveStep::FirstPieceWritten) {
                // SIGKILL cannot be caught, so no destructor or handler gets to tidy up and the
                // file stays as the first piece left it.
                raise(SIGKILL);
            }
        });
        try {
            fileio::SaveFileSafely(conflict, std::string(100'000, 'x'));
        } catch (...) {
        }
        // Reached only if the kill did not happen. _exit leaves at once, so the child neither goes
        // on with the tests nor destroys the fixture and its folder.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A normal exit would mean that the save never reached the chosen step, and the rest would
    // prove nothing.
    ASSERT_TRUE(WIFSIGNALED(status));

    const Outcome run = RunProgram({QStringLiteral("--check"), conflict});
    // Status 1 comes from the overlap in the restored schedule; the recovery itself is told
    // without making the run a failure.
    EXPECT_EQ(run.exitCode, 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Сохранение файла «%1» было прервано: его прежнее содержимое "
                                                "восстановлено из копии")
                                     .arg(conflict)))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(QStringLiteral("пересечение с заместителем B"))) << run.out.toStdString();
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    EXPECT_EQ(original.readAll(), old);
    // The copy used for the recovery must be gone afterwards; hidden files are searched too.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).filter(QStringLiteral(".old-")), QStringList{});
}

}  // namespace
