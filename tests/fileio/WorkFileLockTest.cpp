// The lock around the save-and-reload of temp.st: a second copy waits, then is told the file is
// busy; a copy that crashed blocks no one; two copies in one folder never read each other's
// schedule; nothing planted at the lock file's name is opened or changed.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Errors.h"
#include "core/ScheduleFile.h"
#include "fileio/FileStore.h"
#include "fileio/WorkFileLock.h"
#include "tests/fileio/FileTestSupport.h"

namespace fileio {
namespace {

using namespace std::chrono_literals;
using fileiotest::Entries;
using fileiotest::ErrorOf;
using fileiotest::FileBytes;
using fileiotest::FileMessage;
using fileiotest::WriteBytes;

// Another copy of the program: a child process that takes the lock, says so, and then either
// lets go when told or dies on the spot.
class OtherCopy {
public:
    // Release: lets go when told (Finish); ReleaseSoon: lets go kSoon after taking the lock;
    // Crash: dies holding it when told.
    enum class End { Release, ReleaseSoon, Crash };
    static constexpr std::chrono::milliseconds kSoon{200};

    OtherCopy(const QString& workFile, End end) : end_(end) {
        if (pipe(ready_) != 0 || pipe(go_) != 0) {
            ADD_FAILURE() << "pipe";
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(ready_[0]);
            close(go_[1]);
            {
                const WorkFileLock lock(workFile);
                const char locked = 'L';
                if (write(ready_[1], &locked, 1) != 1) {
                    _exit(1);
                }
                if (end == End::ReleaseSoon) {
                    usleep(static_cast<useconds_t>(std::chrono::microseconds(kSoon).count()));
                } else {
                    char go = 0;
                    if (read(go_[0], &go, 1) != 1) {
                        _exit(1);
                    }
                }
                if (end == End::Crash) {
                    raise(SIGKILL);
                }
            }
            _exit(0);
        }
        close(ready_[1]);
        close(go_[0]);
        char locked = 0;
        EXPECT_EQ(read(ready_[0], &locked, 1), 1) << "the other copy did not take the lock";
    }
    OtherCopy(const OtherCopy&) = delete;
    OtherCopy& operator=(const OtherCopy&) = delete;
    ~OtherCopy() { Finish(); }

    // Tells it to go on and waits for its end.
    void Finish() {
        if (pid_ <= 0) {
            return;
        }
        if (end_ != End::ReleaseSoon) {
            const char go = 'G';
            EXPECT_EQ(write(go_[1], &go, 1), 1);
        }
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        close(ready_[0]);
        close(go_[1]);
    }

private:
    End end_;
    pid_t pid_ = -1;
    int ready_[2] = {-1, -1};
    int go_[2] = {-1, -1};
};

// A wait no loaded machine comes near.
constexpr std::chrono::milliseconds kPatience = 60s;

class WorkFileLockTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Work() const { return dir_.filePath("temp.st"); }
    QString LockFile() const { return dir_.filePath("temp.st.lock"); }
    QTemporaryDir dir_;
};

TEST_F(WorkFileLockTest, ASecondCopyWaitsThenHearsTheFileIsBusy) {
    OtherCopy other(Work(), OtherCopy::End::Release);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ErrorOf([&] { WorkFileLock lock(Work(), 300ms); }),
              "Файл «" + Work().toStdString() + "» занят другой копией программы");
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
    other.Finish();
    EXPECT_EQ(ErrorOf([&] { WorkFileLock lock(Work(), 0ms); }), "<no error>");
    EXPECT_EQ(Entries(dir_.path()), QStringList{}) << "the lock file stays after the last copy let go";
}

// The waiting copy gets the lock once the other lets go, however long it had to wait: its wait
// here is far longer than any loaded machine takes to hand the lock over.
TEST_F(WorkFileLockTest, TheWaitingCopyGetsTheLockWhenTheOtherLetsGo) {
    OtherCopy other(Work(), OtherCopy::End::ReleaseSoon);
    EXPECT_EQ(ErrorOf([&] { WorkFileLock lock(Work(), kPatience); }), "<no error>");
}

// A copy that crashed leaves its lock file behind, but not its lock.
TEST_F(WorkFileLockTest, ACrashedCopyBlocksNoOne) {
    { OtherCopy crashed(Work(), OtherCopy::End::Crash); }
    ASSERT_EQ(Entries(dir_.path()), QStringList{"temp.st.lock"}) << "the crashed copy should leave its file";
    // No wait at all: a lock still held would make it fail at once.
    EXPECT_EQ(ErrorOf([&] {
                  const WorkFileLock lock(Work(), 0ms);
                  SaveWorkFile(Work(), "mine");
              }),
              "<no error>");
    EXPECT_EQ(Entries(dir_.path()), QStringList{"temp.st"});
}

// Whatever stands at the lock file's name that is not a plain file is refused, never opened.
TEST_F(WorkFileLockTest, NothingPlantedAtTheLockNameIsFollowed) {
    QTemporaryDir victim;
    ASSERT_TRUE(victim.isValid());
    WriteBytes(victim.filePath("secret"), "private");
    ASSERT_EQ(mkfifo(QFile::encodeName(victim.filePath("pipe")).constData(), 0600), 0);
    for (const char* target : {"secret", "pipe", "nowhere"}) {
        SCOPED_TRACE(target);
        ASSERT_EQ(
            symlink(QFile::encodeName(victim.filePath(target)).constData(), QFile::encodeName(LockFile()).constData()),
            0);
        EXPECT_EQ(ErrorOf([&] { WorkFileLock lock(Work(), 0ms); }),
                  FileMessage("Не удалось занять файл", LockFile(), "на его месте ссылка"));
        EXPECT_TRUE(QFileInfo(LockFile()).isSymLink());
        ASSERT_TRUE(QFile::remove(LockFile()));
    }
    EXPECT_EQ(FileBytes(victim.filePath("secret")), "private");
    EXPECT_EQ(Entries(victim.path()), (QStringList{"pipe", "secret"}));

    ASSERT_TRUE(QDir(dir_.path()).mkdir("temp.st.lock"));
    EXPECT_EQ(ErrorOf([&] { WorkFileLock lock(Work(), 0ms); }),
              FileMessage("Не удалось занять файл", LockFile(), "на этом месте папка"));
    ASSERT_TRUE(QDir(dir_.path()).rmdir("temp.st.lock"));
    ASSERT_EQ(mkfifo(QFile::encodeName(LockFile()).constData(), 0600), 0);
    EXPECT_EQ(ErrorOf([&] { WorkFileLock lock(Work(), 0ms); }),
              FileMessage("Не удалось занять файл", LockFile(), "это не обычный файл"));
}

// Two copies started in one folder, each saving its own schedule to temp.st and loading it back
// as closing the employees window does, over and over with a moment between the rounds.
TEST_F(WorkFileLockTest, TwoCopiesNeverReadEachOthersSchedule) {
    constexpr int kRounds = 100;
    constexpr useconds_t kBetweenRounds = 2000;
    const auto copy = [&](char who) {
        return fileiotest::RunInChild([&, who]() -> std::string {
            int foreign = 0;
            for (int round = 0; round < kRounds; ++round) {
                const std::string line = std::string("1;;copy ") + who + " round " + std::to_string(round) + ";";
                {
                    const WorkFileLock lock(Work());
                    SaveWorkFile(Work(), line + "\r\n");
                    foreign += ReadWorkScheduleFile(Work())[0] != line;
                }
                usleep(kBetweenRounds);
            }
            return std::to_string(foreign) + " foreign reads";
        });
    };
    pid_t second = fork();
    if (second == 0) {
        const fileiotest::ChildReport report = copy('B');
        _exit(report.text == "0 foreign reads" ? 0 : 1);
    }
    const fileiotest::ChildReport first = copy('A');
    int status = 0;
    ASSERT_EQ(waitpid(second, &status, 0), second);
    EXPECT_EQ(first.text, "0 foreign reads");
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "copy B read copy A's schedule or failed";
    EXPECT_EQ(Entries(dir_.path()), QStringList{"temp.st"});
}

}  // namespace
}  // namespace fileio
