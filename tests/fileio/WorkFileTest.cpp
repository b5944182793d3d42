// Work files (temp.st, temp.fl, hlp) in a folder others can write to: whatever another user
// plants at a work file's name, the program's new file takes the name and nothing the plant
// points at is opened, written or read.
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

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

constexpr char kSecret[] = "the victim's own private bytes\n";
constexpr char kSchedule[] = "1;;\xC8\xE2\xE0\xED\xEE\xE2;;01032008;10032008;\r\n";

struct Stat {
    bool exists = false;
    struct stat st {};
};

Stat LStat(const QString& path) {
    Stat s;
    s.exists = lstat(QFile::encodeName(path).constData(), &s.st) == 0;
    return s;
}

class WorkFileTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(shared_.isValid());
        ASSERT_TRUE(victim_.isValid());
        WriteBytes(Private("secret"), kSecret);
        ASSERT_EQ(chmod(QFile::encodeName(Private("secret")).constData(), 0600), 0);
    }
    QString Work(const QString& name = "temp.st") const { return shared_.filePath(name); }
    QString Private(const QString& name) const { return victim_.filePath(name); }
    void Plant(const QString& target, const QString& name = "temp.st") const {
        ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(Work(name)).constData()), 0);
    }
    // The work file is now a regular file of its own holding `bytes`.
    void ExpectOwnRegularFile(const QString& name, const std::string& bytes) const {
        const Stat s = LStat(Work(name));
        ASSERT_TRUE(s.exists);
        EXPECT_TRUE(S_ISREG(s.st.st_mode)) << "mode " << std::oct << s.st.st_mode;
        EXPECT_EQ(s.st.st_nlink, 1u);
        EXPECT_EQ(FileBytes(Work(name)), bytes);
    }

    QTemporaryDir shared_;  // where the program was started, writable by others
    QTemporaryDir victim_;  // the user's private folder
};

struct PlantCase {
    const char* name;
    // Makes what the link points at, in the victim's folder; returns the link's target.
    std::function<QString(const WorkFileTest&, const QString& folder)> make;
    // What the target must still be afterwards.
    std::function<void(const QString& target)> check;
};

void PrintTo(const PlantCase& c, std::ostream* os) { *os << c.name; }

class PlantedLinkTest : public WorkFileTest, public testing::WithParamInterface<PlantCase> {};

// The old save followed the link and renamed its new file over the target; now the target stays
// exactly as it was and the work file is the program's own.
TEST_P(PlantedLinkTest, SavingReplacesTheLinkAndLeavesItsTargetAlone) {
    const QString target = GetParam().make(*this, victim_.path());
    const QStringList victimBefore = Entries(victim_.path());
    for (const char* name : {"temp.st", "temp.fl", "hlp"}) {
        SCOPED_TRACE(name);
        Plant(target, name);
        SaveWorkFile(Work(name), kSchedule);
        ExpectOwnRegularFile(name, kSchedule);
    }
    GetParam().check(target);
    EXPECT_EQ(Entries(victim_.path()), victimBefore);
    EXPECT_EQ(FileBytes(Private("secret")), kSecret);
    EXPECT_EQ(Entries(shared_.path()), (QStringList{"hlp", "temp.fl", "temp.st"})) << "a stray temporary file";
    EXPECT_EQ(ReadWorkScheduleFile(Work())[0], "1;;\xC8\xE2\xE0\xED\xEE\xE2;;01032008;10032008;");
}

INSTANTIATE_TEST_SUITE_P(
    Targets, PlantedLinkTest,
    testing::Values(
        PlantCase{"PrivateFile", [](const WorkFileTest&, const QString& folder) { return folder + "/secret"; },
                  [](const QString& target) {
                      struct stat st {};
                      ASSERT_EQ(stat(QFile::encodeName(target).constData(), &st), 0);
                      EXPECT_EQ(st.st_mode & 07777, 0600u);
                      EXPECT_EQ(FileBytes(target), kSecret);
                  }},
        // Stands for a device such as /dev/null: opening it for writing would hang here, and
        // anything written into it would still be waiting to be read.
        PlantCase{"Pipe",
                  [](const WorkFileTest&, const QString& folder) {
                      const QString pipe = folder + "/pipe";
                      EXPECT_EQ(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
                      return pipe;
                  },
                  [](const QString& target) {
                      const Stat s = LStat(target);
                      EXPECT_TRUE(S_ISFIFO(s.st.st_mode)) << "the pipe was replaced";
                      const int fd = open(QFile::encodeName(target).constData(), O_RDONLY | O_NONBLOCK);
                      ASSERT_GE(fd, 0);
                      char byte = 0;
                      EXPECT_EQ(read(fd, &byte, 1), 0) << "something was written into the pipe";
                      close(fd);
                  }},
        PlantCase{"Folder",
                  [](const WorkFileTest&, const QString& folder) {
                      EXPECT_TRUE(QDir(folder).mkdir("inner"));
                      WriteBytes(folder + "/inner/kept", "kept");
                      return folder + "/inner";
                  },
                  [](const QString& target) {
                      EXPECT_EQ(Entries(target), QStringList{"kept"});
                      EXPECT_EQ(FileBytes(target + "/kept"), "kept");
                  }},
        PlantCase{"Nowhere", [](const WorkFileTest&, const QString& folder) { return folder + "/not-yet"; },
                  [](const QString& target) { EXPECT_FALSE(LStat(target).exists) << "a file was made at the target"; }},
        PlantCase{"ChainToPrivateFile",
                  [](const WorkFileTest&, const QString& folder) {
                      EXPECT_EQ(symlink("secret", QFile::encodeName(folder + "/hop").constData()), 0);
                      return folder + "/hop";
                  },
                  [](const QString& target) {
                      EXPECT_TRUE(S_ISLNK(LStat(target).st.st_mode));
                      EXPECT_EQ(FileBytes(target), kSecret);
                  }}),
    [](const testing::TestParamInfo<PlantCase>& info) { return std::string(info.param.name); });

// temp.st is read back right after it is saved; a link put there meanwhile is not followed.
TEST_F(WorkFileTest, ReadingBackRefusesALinkAndAnythingButAFile) {
    WriteBytes(Private("plan.grf"), kSchedule);
    Plant(Private("plan.grf"));
    EXPECT_EQ(ErrorOf([&] { ReadWorkScheduleFile(Work()); }),
              FileMessage("Не удалось открыть файл", Work(), "на его месте ссылка"));
    Plant(Private("missing"), "dangling");
    EXPECT_EQ(ErrorOf([&] { ReadWorkScheduleFile(Work("dangling")); }),
              FileMessage("Не удалось открыть файл", Work("dangling"), "на его месте ссылка"));

    ASSERT_EQ(mkfifo(QFile::encodeName(Work("pipe")).constData(), 0600), 0);
    EXPECT_EQ(ErrorOf([&] { ReadWorkScheduleFile(Work("pipe")); }),
              FileMessage("Не удалось открыть файл", Work("pipe"), "это не обычный файл"));
    ASSERT_TRUE(QDir(shared_.path()).mkdir("folder"));
    EXPECT_EQ(ErrorOf([&] { ReadWorkScheduleFile(Work("folder")); }),
              FileMessage("Не удалось открыть файл", Work("folder"), "на этом месте папка"));
    EXPECT_EQ(ErrorOf([&] { ReadWorkScheduleFile(Work("missing.st")); }),
              FileMessage("Не удалось открыть файл", Work("missing.st"), "файл не найден"));
}

// Something that is no link and no file at the name is not replaced: a folder, a pipe.
TEST_F(WorkFileTest, AFolderOrPipeAtTheNameIsRefusedAndKept) {
    ASSERT_TRUE(QDir(shared_.path()).mkdir("temp.st"));
    WriteBytes(Work("temp.st/inside"), "kept");
    EXPECT_EQ(ErrorOf([&] { SaveWorkFile(Work(), kSchedule); }),
              FileMessage("Не удалось сохранить файл", Work(), "на этом месте папка"));
    EXPECT_EQ(FileBytes(Work("temp.st/inside")), "kept");

    ASSERT_EQ(mkfifo(QFile::encodeName(Work("temp.fl")).constData(), 0600), 0);
    EXPECT_EQ(ErrorOf([&] { SaveWorkFile(Work("temp.fl"), kSchedule); }),
              FileMessage("Не удалось сохранить файл", Work("temp.fl"), "это не обычный файл"));
    EXPECT_TRUE(S_ISFIFO(LStat(Work("temp.fl")).st.st_mode));
    EXPECT_EQ(Entries(shared_.path()), (QStringList{"temp.fl", "temp.st"}));
}

// A work file of the program's own is simply replaced, by one nobody else may read or change.
TEST_F(WorkFileTest, AnOldWorkFileIsReplaced) {
    WriteBytes(Work(), std::string(5000, 'o'));
    ASSERT_EQ(chmod(QFile::encodeName(Work()).constData(), 0644), 0);
    SaveWorkFile(Work(), kSchedule);
    ExpectOwnRegularFile("temp.st", kSchedule);
    EXPECT_EQ(LStat(Work()).st.st_mode & 07777, 0600u);
}

// The shared folder as it really is, /tmp-like with the sticky bit: another user's link at the
// name cannot be replaced there, and it is not followed either; the save fails and says why.
TEST_F(WorkFileTest, AnotherUsersLinkInAStickyFolderIsNeitherFollowedNorReplaced) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to act as two users";
    }
    const QString sticky = shared_.filePath("tmp");
    ASSERT_TRUE(QDir(shared_.path()).mkdir("tmp"));
    ASSERT_EQ(chmod(QFile::encodeName(shared_.path()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(sticky).constData(), 01777), 0);
    const QString target = sticky + "/victims-file";
    WriteBytes(target, kSecret);
    ASSERT_EQ(chown(QFile::encodeName(target).constData(), 65534, 65534), 0);
    ASSERT_EQ(symlink(QFile::encodeName(target).constData(), QFile::encodeName(sticky + "/temp.st").constData()), 0);

    const fileiotest::ChildReport report = fileiotest::RunInChild([&]() -> std::string {
        if (const std::string why = fileiotest::BecomeNobody(); !why.empty()) {
            return fileiotest::Skip(why);
        }
        return ErrorOf([&] { SaveWorkFile(sticky + "/temp.st", kSchedule); });
    });
    if (!report.skipped.empty()) {
        GTEST_SKIP() << report.skipped;
    }
    EXPECT_EQ(report.text, FileMessage("Не удалось сохранить файл", sticky + "/temp.st",
                                       "на его месте файл другого пользователя в общей папке"));
    EXPECT_EQ(FileBytes(target), kSecret);
    EXPECT_TRUE(S_ISLNK(LStat(sticky + "/temp.st").st.st_mode));
    EXPECT_EQ(Entries(sticky), (QStringList{"temp.st", "victims-file"}));
}

}  // namespace
}  // namespace fileio
