// Reading schedule files and saving files the user chose, so that a failed save never costs the
// old file, and a link the user made is written through as before.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "core/Errors.h"
#include "core/ScheduleFile.h"
#include "fileio/FileStore.h"
#include "tests/fileio/FileTestSupport.h"

namespace fileio {
namespace {

using fileiotest::Entries;
using fileiotest::ErrorOf;
using fileiotest::FileBytes;
using fileiotest::FileMessage;
using fileiotest::WriteBytes;

class FileStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QByteArray Native(const QString& name) const { return QFile::encodeName(Path(name)); }
    QTemporaryDir dir_;
};

TEST_F(FileStoreTest, MissingFileIsAFileErrorNamingThePathAndTheReason) {
    const QString path = Path("no such schedule.grf");
    EXPECT_EQ(ErrorOf([&] { ReadScheduleFile(path); }), FileMessage("Не удалось открыть файл", path, "файл не найден"));
}

TEST_F(FileStoreTest, ReadingADirectoryIsAFileError) {
    EXPECT_EQ(ErrorOf([&] { ReadScheduleFile(dir_.path()); }),
              FileMessage("Не удалось открыть файл", dir_.path(), "на этом месте папка"));
}

TEST_F(FileStoreTest, ReadsWhatTheReaderNeeds) {
    const QString path = Path("g.grf");
    const std::string bytes =
        "1;;\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA;;01032008;10032008;\r\n2;;b;\r\n\x1a"
        "3;;c;\r\n";
    WriteBytes(path, bytes);
    const core::ScheduleLines lines = ReadScheduleFile(path);
    EXPECT_EQ(lines[0], "1;;\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA;;01032008;10032008;");
    EXPECT_EQ(lines[1], "2;;b;");
    EXPECT_EQ(lines[2], "");
}

// No name holds a NUL: a file with one in the lines read is refused, naming the line, by both
// readers; one past the lines read (after Ctrl+Z or the 20th line) is never looked at.
TEST_F(FileStoreTest, ANulInTheLinesReadIsRefusedNamingTheLine) {
    const QString path = Path("nul.grf");
    constexpr char kWithNul[] = "1;;Ivanov;\r\n2;;Iv\0an\0ov;\r\n";
    WriteBytes(path, std::string(kWithNul, sizeof kWithNul - 1));
    const std::string reason =
        "в строке 2 нулевой байт (\\x00) — в тексте графика его не бывает, файл повреждён или это не график";
    EXPECT_EQ(ErrorOf([&] { ReadScheduleFile(path); }), FileMessage("Не удалось прочитать файл", path, reason));
    EXPECT_EQ(ErrorOf([&] { ReadWorkScheduleFile(path); }), FileMessage("Не удалось прочитать файл", path, reason));

    std::string past = "1;;a;\r\n\x1a";
    past += std::string("\0\0\0", 3);
    WriteBytes(path, past);
    EXPECT_EQ(ReadScheduleFile(path)[0], "1;;a;");
}

TEST_F(FileStoreTest, EmptyFileReadsAsNoLines) {
    const QString path = Path("empty.grf");
    WriteBytes(path, "");
    const core::ScheduleLines lines = ReadScheduleFile(path);
    for (const std::string& line : lines) {
        EXPECT_EQ(line, "");
    }
}

// One line of 50 MB: the long carried text and the dates after it all arrive.
TEST_F(FileStoreTest, FiftyMegabyteLineLoads) {
    constexpr std::size_t kLong = 50u << 20;
    const QString path = Path("long.grf");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string head = "1;2;name;";
        const std::string block(1 << 20, 'x');
        ASSERT_EQ(file.write(head.data(), static_cast<qint64>(head.size())), static_cast<qint64>(head.size()));
        for (std::size_t i = 0; i < kLong / block.size(); ++i) {
            ASSERT_EQ(file.write(block.data(), static_cast<qint64>(block.size())), static_cast<qint64>(block.size()));
        }
        const std::string tail = ";01032008;10032008;;;;;;;;;;;;;;;;;;;;\r\n2;;second;\r\n";
        ASSERT_EQ(file.write(tail.data(), static_cast<qint64>(tail.size())), static_cast<qint64>(tail.size()));
    }
    core::ScheduleTable table;
    const core::LoadedSchedule loaded = core::LoadSchedule(table, ReadScheduleFile(path));
    EXPECT_EQ(table.Cell(4, 1).size(), kLong);
    EXPECT_EQ(table.Cell(5, 1), "01032008");
    EXPECT_EQ(loaded[0].total, 10);
    EXPECT_EQ(loaded[1].name, "second");
}

// A pipe chosen by mistake is refused at once: it is neither waited on nor read.
TEST_F(FileStoreTest, APipeIsRefusedWithoutWaiting) {
    const QString path = Path("pipe.grf");
    ASSERT_EQ(mkfifo(Native("pipe.grf").constData(), 0600), 0);
    EXPECT_EQ(ErrorOf([&] { ReadScheduleFile(path); }),
              FileMessage("Не удалось открыть файл", path, "это не обычный файл"));
    EXPECT_EQ(ErrorOf([&] { SaveFileSafely(path, "x"); }),
              FileMessage("Не удалось сохранить файл", path, "это не обычный файл"));
    struct stat st {};
    ASSERT_EQ(lstat(Native("pipe.grf").constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(FileStoreTest, SaveCreatesAndReplaces) {
    const QString path = Path("s.grf");
    SaveFileSafely(path, "first\r\n");
    EXPECT_EQ(FileBytes(path), "first\r\n");
    WriteBytes(path, std::string(10000, 'o'));
    const std::string bytes("new\0\x1a\xff;\r\n", 9);
    SaveFileSafely(path, bytes);
    EXPECT_EQ(FileBytes(path), bytes);
    EXPECT_EQ(Entries(dir_.path()), QStringList{"s.grf"});
}

// The user's own file keeps its permissions; a new one gets the usual ones.
TEST_F(FileStoreTest, SaveKeepsThePermissionsOfTheOldFile) {
    const QString path = Path("private.grf");
    WriteBytes(path, "old");
    ASSERT_EQ(chmod(Native("private.grf").constData(), 0640), 0);
    SaveFileSafely(path, "new");
    struct stat st {};
    ASSERT_EQ(stat(Native("private.grf").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(FileBytes(path), "new");

    const mode_t mask = umask(022);
    umask(mask);
    SaveFileSafely(Path("fresh.grf"), "x");
    ASSERT_EQ(stat(Native("fresh.grf").constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0666u & ~mask);
}

// A link the user made to a schedule elsewhere: the file it names gets the bytes, the link
// stays; so does a link to a file not made yet, and a chain of links.
TEST_F(FileStoreTest, TheUsersOwnLinkIsWrittenThroughAndKept) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir("real"));
    WriteBytes(Path("real/plan.grf"), "old");
    ASSERT_EQ(symlink("real/plan.grf", Native("plan.grf").constData()), 0);
    ASSERT_EQ(symlink("plan.grf", Native("chain.grf").constData()), 0);
    ASSERT_EQ(symlink("real/later.grf", Native("later.grf").constData()), 0);

    SaveFileSafely(Path("plan.grf"), "through the link");
    EXPECT_EQ(FileBytes(Path("real/plan.grf")), "through the link");
    SaveFileSafely(Path("chain.grf"), "through two links");
    EXPECT_EQ(FileBytes(Path("real/plan.grf")), "through two links");
    SaveFileSafely(Path("later.grf"), "a new file");
    EXPECT_EQ(FileBytes(Path("real/later.grf")), "a new file");

    for (const char* link : {"plan.grf", "chain.grf", "later.grf"}) {
        EXPECT_TRUE(QFileInfo(Path(link)).isSymLink()) << link;
    }
    EXPECT_EQ(Entries(Path("real")), (QStringList{"later.grf", "plan.grf"}));
    EXPECT_EQ(ReadScheduleFile(Path("chain.grf"))[0], "through two links");
}

TEST_F(FileStoreTest, LinksInACircleAreAnError) {
    ASSERT_EQ(symlink("b.grf", Native("a.grf").constData()), 0);
    ASSERT_EQ(symlink("a.grf", Native("b.grf").constData()), 0);
    EXPECT_EQ(ErrorOf([&] { SaveFileSafely(Path("a.grf"), "x"); }),
              FileMessage("Не удалось сохранить файл", Path("a.grf"), "ссылки в пути замыкаются в круг"));
    EXPECT_EQ(Entries(dir_.path()), (QStringList{"a.grf", "b.grf"}));
}

// A real short write: the file size limit stops the save half-way. Done in a child process,
// so the limit never touches this process.
TEST_F(FileStoreTest, FailedWriteKeepsTheOldFileByteForByte) {
    constexpr rlim_t kLimit = 64 * 1024;
    const QString path = Path("kept.grf");
    const QString small = Path("small.grf");
    std::string old;
    for (int i = 0; i < 2000; ++i) {
        old += std::to_string(i) + ";old line;\r\n";
    }
    ASSERT_LT(old.size(), kLimit);
    WriteBytes(path, old);

    const fileiotest::ChildReport report = fileiotest::RunInChild([&]() -> std::string {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return fileiotest::Skip("setrlimit failed");
        }
        const std::string small_error = ErrorOf([&] { SaveFileSafely(small, "fits under the limit"); });
        if (small_error != "<no error>") {
            return "a save under the limit failed: " + small_error;
        }
        return ErrorOf([&] { SaveFileSafely(path, std::string(4 * kLimit, 'n')); });
    });
    if (!report.skipped.empty()) {
        GTEST_SKIP() << report.skipped;
    }
    EXPECT_EQ(report.text, FileMessage("Не удалось сохранить файл", path, "файл больше, чем позволяет система"));
    EXPECT_TRUE(FileBytes(path) == old) << "the old file changed";
    EXPECT_EQ(FileBytes(small), "fits under the limit");
    EXPECT_EQ(Entries(dir_.path()), (QStringList{"kept.grf", "small.grf"})) << "a stray temporary file is left";
}

// A save killed half-way (the file size limit's own signal, as deterministic as a kill -9 at
// that point) leaves the old file as it was and no temporary file at all.
TEST_F(FileStoreTest, AKilledSaveLeavesNothingBehind) {
    constexpr rlim_t kLimit = 64 * 1024;
    using Save = void (*)(const QString&, std::string_view);
    for (const Save save : std::initializer_list<Save>{&SaveFileSafely, &SaveWorkFile}) {
        const QString path = Path("kept.grf");
        WriteBytes(path, "old");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit limit{kLimit, kLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                _exit(3);
            }
            std::signal(SIGXFSZ, SIG_DFL);
            try {
                save(path, std::string(4 * kLimit, 'n'));
            } catch (...) {
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
        EXPECT_EQ(FileBytes(path), "old");
        EXPECT_EQ(Entries(dir_.path()), QStringList{"kept.grf"}) << "a temporary file was left behind";
    }
}

// The reader holds at most 64 MB of lines, under a real memory limit: a 2 GB file without a
// line end is an error naming its size, found after 64 MB; a file whose 20 lines come first
// loads however long its tail, which is never read.
TEST_F(FileStoreTest, AGiantFileIsNeverReadWhole) {
    struct Case {
        const char* name;
        std::string head;
        off_t size;
        std::string expected;
    };
    const QString path = Path("giant.grf");
    std::string twentyLines;
    for (int row = 1; row <= 20; ++row) {
        twentyLines += std::to_string(row) + ";;name;\r\n";
    }
    const Case cases[] = {
        {"WithoutLineEnds", "1;;", off_t{2} << 30,
         FileMessage("Не удалось прочитать файл", path,
                     "файл слишком большой (2 ГБ), а график не может занимать больше 64 МБ")},
        {"TwentyLinesFirst", twentyLines, off_t{1} << 30, "20;;name;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteBytes(path, c.head);
        ASSERT_EQ(truncate(Native("giant.grf").constData(), c.size), 0);
        const fileiotest::ChildReport report = fileiotest::RunInChild([&]() -> std::string {
            // What the process has mapped now, and room for the 64 MB the reader may hold.
            std::ifstream status("/proc/self/status");
            long long mappedKb = 0;
            for (std::string word; status >> word;) {
                if (word == "VmSize:") {
                    status >> mappedKb;
                }
            }
            const rlim_t bytes = static_cast<rlim_t>(mappedKb) * 1024 + (rlim_t{256} << 20);
            const rlimit limit{bytes, bytes};
            if (mappedKb == 0 || setrlimit(RLIMIT_AS, &limit) != 0) {
                return fileiotest::Skip("no memory limit");
            }
            std::string lastLine;
            const std::string error = ErrorOf([&] { lastLine = ReadScheduleFile(path)[19]; });
            return error == "<no error>" ? lastLine : error;
        });
        if (!report.skipped.empty()) {
            GTEST_SKIP() << report.skipped;
        }
        EXPECT_EQ(report.text, c.expected);
    }
}

}  // namespace
}  // namespace fileio
