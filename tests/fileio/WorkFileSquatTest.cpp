// A work file nobody else can stop: where another user has something at temp.st, temp.fl, hlp or
// the lock beside temp.st, or holds that lock, the work file goes to the user's own folder and the
// user is told once which file is not theirs; and the save-and-reload of temp.st reads back the
// very file it wrote, whatever is renamed over its name meanwhile.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "core/Errors.h"
#include "core/ScheduleFile.h"
#include "fileio/WorkFile.h"
#include "tests/fileio/FileTestSupport.h"
#include "tests/support/PrivateRuntimeFolder.h"

namespace fileio {
namespace squattest {
namespace {

using namespace std::chrono_literals;
using fileiotest::Entries;
using fileiotest::FileBytes;
using fileiotest::Native;
using fileiotest::WriteBytes;

constexpr uid_t kOther = 65534;
constexpr auto kShortWait = 50ms;  // how long a held lock is waited for here
constexpr char kOurs[] = "1;;\xC8\xE2\xE0\xED\xEE\xE2;;01032008;10032008;\r\n";
constexpr char kTheirs[] = "1;;planted;;01012008;31122008;\r\n";

class WorkFileSquatTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(start_.isValid());
        ASSERT_TRUE(runtime_.Valid());
        ASSERT_EQ(chmod(Native(start_.path()).constData(), 01777), 0);
    }
    QString Start(const QString& name) const { return start_.filePath(name); }

    QTemporaryDir start_;  // the start folder, shared like /tmp
    testsupport::PrivateRuntimeFolder runtime_;
};

struct SquatCase {
    const char* name;
    const char* at;  // the name squatted
    std::function<void(const QString& path)> plant;
};

void PrintTo(const SquatCase& c, std::ostream* os) { *os << c.name; }

class Squatted : public WorkFileSquatTest, public testing::WithParamInterface<SquatCase> {};

// The close of «Сотрудники» goes on through the user's own folder, told once.
TEST_P(Squatted, TheRoundTripGoesThroughAPrivateFileToldOnce) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to plant another user's files";
    }
    const SquatCase& c = GetParam();
    const QString squatted = Start(QString::fromLatin1(c.at));
    c.plant(squatted);
    ASSERT_EQ(lchown(Native(squatted).constData(), kOther, kOther), 0);
    const QStringList before = Entries(start_.path());

    const WorkFileOutcome first = RoundTripWorkFile(Start("temp.st"), kOurs, kShortWait);
    EXPECT_EQ(first.lines, core::SplitScheduleLines(kOurs));
    EXPECT_EQ(first.path, runtime_.WorkFile("temp.st"));
    EXPECT_EQ(FileBytes(runtime_.WorkFile("temp.st")), kOurs);
    EXPECT_TRUE(first.notice.contains(QStringLiteral("«%1» в папке запуска принадлежит другому").arg(squatted)))
        << first.notice.toStdString();
    EXPECT_TRUE(first.notice.contains(runtime_.WorkFile("temp.st")));

    const WorkFileOutcome second = RoundTripWorkFile(Start("temp.st"), kOurs, kShortWait);
    EXPECT_EQ(second.lines, core::SplitScheduleLines(kOurs));
    EXPECT_EQ(second.notice, QString()) << "told twice";
    EXPECT_EQ(Entries(start_.path()), before) << "the start folder changed";
    struct stat st {};
    ASSERT_EQ(lstat(Native(squatted).constData(), &st), 0);
    EXPECT_EQ(st.st_uid, kOther);
}

INSTANTIATE_TEST_SUITE_P(
    Plants, Squatted,
    testing::Values(
        SquatCase{"AFile", "temp.st", [](const QString& path) { WriteBytes(path, kTheirs); }},
        SquatCase{"ALink", "temp.st",
                  [](const QString& path) { ASSERT_EQ(symlink("/etc/passwd", Native(path).constData()), 0); }},
        SquatCase{"APipe", "temp.st",
                  [](const QString& path) { ASSERT_EQ(mkfifo(Native(path).constData(), 0666), 0); }},
        SquatCase{"AFolder", "temp.st", [](const QString& path) { ASSERT_TRUE(QDir().mkdir(path)); }},
        SquatCase{"TheLockFile", "temp.st.lock", [](const QString& path) { WriteBytes(path, ""); }},
        SquatCase{"ALinkAtTheLock", "temp.st.lock",
                  [](const QString& path) { ASSERT_EQ(symlink("/etc/passwd", Native(path).constData()), 0); }}),
    [](const testing::TestParamInfo<SquatCase>& info) { return std::string(info.param.name); });

// `flock temp.st.lock sleep 300`: past its wait the round trip goes through the private file.
TEST_F(WorkFileSquatTest, ALockHeldPastItsWaitIsGoneAround) {
    const QString lock = Start("temp.st.lock");
    const int held = open(Native(lock).constData(), O_RDONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(held, 0);
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    const WorkFileOutcome outcome = RoundTripWorkFile(Start("temp.st"), kOurs, kShortWait);
    close(held);
    EXPECT_EQ(outcome.lines, core::SplitScheduleLines(kOurs));
    EXPECT_EQ(outcome.path, runtime_.WorkFile("temp.st"));
    EXPECT_TRUE(outcome.notice.contains(QStringLiteral("«%1» в папке запуска долго занят").arg(lock)))
        << outcome.notice.toStdString();
}

// The print list and the request to the viewer go the same way.
TEST_F(WorkFileSquatTest, ThePrintListGoesToThePrivateFolderToo) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to plant another user's files";
    }
    WriteBytes(Start("temp.fl"), kTheirs);
    ASSERT_EQ(chown(Native(Start("temp.fl")).constData(), kOther, kOther), 0);
    const WorkFileOutcome outcome = WriteWorkFile(Start("temp.fl"), kOurs);
    EXPECT_EQ(outcome.path, runtime_.WorkFile("temp.fl"));
    EXPECT_EQ(FileBytes(runtime_.WorkFile("temp.fl")), kOurs);
    EXPECT_EQ(FileBytes(Start("temp.fl")), kTheirs);
    EXPECT_FALSE(outcome.notice.isEmpty());
    EXPECT_EQ(WriteWorkFile(Start("hlp"), kOurs).path, Start("hlp")) << "a free name is used as before";
}

// A private folder that is not the user's alone is never used: saying so beats writing there.
TEST_F(WorkFileSquatTest, APrivateFolderOpenToOthersIsRefused) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to plant another user's files";
    }
    WriteBytes(Start("temp.fl"), kTheirs);
    ASSERT_EQ(chown(Native(Start("temp.fl")).constData(), kOther, kOther), 0);
    const QString runtime = QFileInfo(runtime_.WorkFile("")).absolutePath();
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_EQ(chmod(Native(runtime).constData(), 0777), 0);
    try {
        WriteWorkFile(Start("temp.fl"), kOurs);
        ADD_FAILURE() << "written into a folder open to all";
    } catch (const core::FileError& error) {
        EXPECT_NE(std::string(error.what()).find("доступна не только пользователю"), std::string::npos) << error.what();
    }
}

// `ln f .y; mv .y temp.st` over and over while the grid is closed twenty times: every close reads
// back its own table.
TEST_F(WorkFileSquatTest, TheRoundTripReadsBackItsOwnFileUnderARenameLoop) {
    const QString work = Start("temp.st");
    const QString theirs = Start("theirs");
    WriteBytes(theirs, kTheirs);
    std::atomic<bool> stop = false;
    std::thread swap([&] {
        const QByteArray from = Native(theirs);
        const QByteArray step = Native(Start(".y"));
        const QByteArray to = Native(work);
        while (!stop) {
            if (link(from.constData(), step.constData()) == 0) {
                rename(step.constData(), to.constData());
            }
        }
    });
    int ours = 0;
    for (int close = 0; close < 20; ++close) {
        const std::string table = "1;;row " + std::to_string(close) + ";;01032008;10032008;\r\n";
        try {
            ours += RoundTripWorkFile(work, table, kShortWait).lines == core::SplitScheduleLines(table) ? 1 : 0;
        } catch (const core::FileError& error) {
            ADD_FAILURE() << error.what();
        }
    }
    stop = true;
    swap.join();
    EXPECT_EQ(ours, 20);
}

}  // namespace
}  // namespace squattest
}  // namespace fileio
