// Bytes handed to a started program: a sealed file in memory that the program inherits and reads
// whole, however late, and that nothing can change meanwhile.
#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

#include "fileio/HandedFile.h"
#include "tests/fileio/FileTestSupport.h"

namespace fileio {
namespace {

using fileiotest::ErrorOf;

constexpr char kWhat[] = "данные печати";

// A started program's view: it runs `command` with the handed file's number and says what it read.
std::string RunWith(const HandedFile& handed, const std::string& command) {
    int out[2];
    if (pipe(out) != 0) {
        return "<pipe>";
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        execl("/bin/sh", "sh", "-c", command.c_str(), "sh", std::to_string(handed.Fd()).c_str(), nullptr);
        _exit(127);
    }
    close(out[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    close(out[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return text;
}

TEST(HandedFileTest, AStartedProgramInheritsAndReadsTheBytes) {
    const std::string bytes = std::string("hlp\r\n1\r\n1;;\xC8\xE2\xE0\xED\xEE\xE2;") + '\0' + ";\r\n";
    const HandedFile handed(bytes);
    // Read twice: each reader starts at the beginning, whatever the last one did.
    EXPECT_EQ(RunWith(handed, "cat <&\"$1\"; cat \"/proc/self/fd/$1\""), bytes + bytes);
}

TEST(HandedFileTest, ReadLaterStillGivesTheSameBytesAndNothingCanChangeThem) {
    int kept = -1;
    {
        const HandedFile handed("first print");
        kept = dup(handed.Fd());
        ASSERT_GE(kept, 0);
        // Sealed: neither written, nor cut, nor grown, also through another handle.
        EXPECT_LT(write(handed.Fd(), "x", 1), 0);
        EXPECT_LT(ftruncate(handed.Fd(), 0), 0);
        EXPECT_LT(pwrite(kept, "second", 6, 0), 0);
    }
    EXPECT_EQ(HandedFile::Read(kept, 1024, kWhat), "first print");
    EXPECT_EQ(fcntl(kept, F_GETFD), -1) << "the reader keeps the handle open";
}

TEST(HandedFileTest, OnlyAHandedFileWithinTheLimitIsRead) {
    const HandedFile big(std::string(100, 'b'));
    EXPECT_EQ(ErrorOf([&] { HandedFile::Read(dup(big.Fd()), 99, kWhat); }),
              "Не удалось получить данные печати: их больше, чем можно принять");
    EXPECT_EQ(HandedFile::Read(dup(big.Fd()), 100, kWhat), std::string(100, 'b'));

    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    close(ends[1]);
    EXPECT_EQ(ErrorOf([&] { HandedFile::Read(ends[0], 100, kWhat); }),
              "Не удалось получить данные печати: это не переданный файл");
    EXPECT_EQ(ErrorOf([&] { HandedFile::Read(-1, 100, kWhat); }),
              "Не удалось получить данные печати: это не переданный файл");
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    EXPECT_EQ(ErrorOf([&] { HandedFile::Read(open(dir.path().toLocal8Bit().constData(), O_RDONLY), 100, kWhat); }),
              "Не удалось получить данные печати: это не переданный файл");
}

}  // namespace
}  // namespace fileio
