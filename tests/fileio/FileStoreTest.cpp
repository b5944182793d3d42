// Reading schedule files and saving files so that a failed save never costs the old file.
#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>

#include "core/Errors.h"
#include "fileio/FileStore.h"
#include "core/ScheduleFile.h"

namespace core {
namespace {

std::string ReadAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return "<unreadable>";
    }
    return file.readAll().toStdString();
}

void WriteAll(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

QStringList Entries(const QString& dir) {
    return QDir(dir).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

bool MessageNames(const Error& e, const QString& path) {
    return std::string(e.what()).find(path.toStdString()) != std::string::npos;
}

class FileStoreTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

TEST_F(FileStoreTest, MissingFileIsAFileErrorNamingThePath) {
    const QString path = Path("no such schedule.grf");
    try {
        ReadScheduleFile(path);
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(MessageNames(e, path)) << e.what();
    }
}

TEST_F(FileStoreTest, ReadingADirectoryIsAFileError) {
    EXPECT_THROW(ReadScheduleFile(dir_.path()), FileError);
}

TEST_F(FileStoreTest, ReadsWhatTheReaderNeeds) {
    const QString path = Path("g.grf");
    const std::string bytes = "1;;\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA;;01032008;10032008;\r\n2;;b;\r\n\x1a" "3;;c;\r\n";
    WriteAll(path, bytes);
    const ScheduleLines lines = ReadScheduleFile(path);
    EXPECT_EQ(lines[0], "1;;\xD1\xEE\xF2\xF0\xF3\xE4\xED\xE8\xEA;;01032008;10032008;");
    EXPECT_EQ(lines[1], "2;;b;");
    EXPECT_EQ(lines[2], "");
}

TEST_F(FileStoreTest, EmptyFileReadsAsNoLines) {
    const QString path = Path("empty.grf");
    WriteAll(path, "");
    const ScheduleLines lines = ReadScheduleFile(path);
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
    ScheduleTable table;
    const LoadedSchedule loaded = LoadSchedule(table, ReadScheduleFile(path));
    EXPECT_EQ(table.Cell(4, 1).size(), kLong);
    EXPECT_EQ(table.Cell(5, 1), "01032008");
    EXPECT_EQ(loaded[0].total, 10);
    EXPECT_EQ(loaded[1].name, "second");
}

TEST_F(FileStoreTest, SaveCreatesAndReplaces) {
    const QString path = Path("s.grf");
    SaveFileSafely(path, "first\r\n");
    EXPECT_EQ(ReadAll(path), "first\r\n");
    WriteAll(path, std::string(10000, 'o'));
    const std::string bytes("new\0\x1a\xff;\r\n", 9);
    SaveFileSafely(path, bytes);
    EXPECT_EQ(ReadAll(path), bytes);
    EXPECT_EQ(Entries(dir_.path()), QStringList{"s.grf"});
}

TEST_F(FileStoreTest, SaveIntoAMissingDirectoryFails) {
    const QString path = Path("missing/s.grf");
    try {
        SaveFileSafely(path, "x");
        FAIL() << "no error";
    } catch (const FileError& e) {
        EXPECT_TRUE(MessageNames(e, path)) << e.what();
    }
    EXPECT_EQ(Entries(dir_.path()), QStringList{});
}

TEST_F(FileStoreTest, SaveOverADirectoryFails) {
    const QString path = Path("taken");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("taken"));
    WriteAll(path + "/inside", "kept");
    EXPECT_THROW(SaveFileSafely(path, "x"), FileError);
    EXPECT_TRUE(QFileInfo(path).isDir());
    EXPECT_EQ(ReadAll(path + "/inside"), "kept");
    EXPECT_EQ(Entries(dir_.path()), QStringList{"taken"});
}

// A real short write: the file size limit stops the save half-way. Done in a child process,
// which reports through its exit code, so the limit never touches this process.
TEST_F(FileStoreTest, FailedWriteKeepsTheOldFileByteForByte) {
    constexpr rlim_t kLimit = 64 * 1024;
    const QString path = Path("kept.grf");
    const QString small = Path("small.grf");
    std::string old;
    for (int i = 0; i < 2000; ++i) {
        old += std::to_string(i) + ";old line;\r\n";
    }
    ASSERT_LT(old.size(), kLimit);
    WriteAll(path, old);

    enum Outcome { kFailedAsIt = 0, kSmallSaveFailed = 1, kNoError = 2, kOtherError = 3, kSetupFailed = 4 };
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(kSetupFailed);
        }
        try {
            SaveFileSafely(small, "fits under the limit");
        } catch (...) {
            _exit(kSmallSaveFailed);
        }
        try {
            SaveFileSafely(path, std::string(4 * kLimit, 'n'));
        } catch (const FileError&) {
            _exit(kFailedAsIt);
        } catch (...) {
            _exit(kOtherError);
        }
        _exit(kNoError);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "child ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), kFailedAsIt)
        << "1: a save under the limit failed, 2: the short write was reported as success, 3: not a FileError";
    EXPECT_TRUE(ReadAll(path) == old) << "the old file changed";
    EXPECT_EQ(ReadAll(small), "fits under the limit");
    EXPECT_EQ(Entries(dir_.path()), (QStringList{"kept.grf", "small.grf"})) << "a stray temporary file is left";
}

}  // namespace
}  // namespace core
