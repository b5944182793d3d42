// A save in place keeps a copy of the old bytes beside the file: nobody reads that copy who could
// not read the file, a save that finishes leaves none, and one stopped at any step (a kill, here
// by the save's own step hook) is put right by the next open: the whole old content back, said.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fileio/FileStore.h"
#include "fileio/SaveBackup.h"
#include "tests/fileio/FileTestSupport.h"

namespace fileio {
namespace backuptest {
namespace {

using fileiotest::Entries;
using fileiotest::ErrorOf;
using fileiotest::FileBytes;
using fileiotest::Native;
using fileiotest::WriteBytes;

constexpr uid_t kAlice = 4242;  // owns the schedule
constexpr gid_t kHr = 4243;     // the group of the folder and the file
constexpr uid_t kBob = 65534;   // a member named in the ACL with rw-: saves it
constexpr uid_t kCarol = 4245;  // a member the ACL shuts out (group::---)
constexpr uid_t kDave = 4246;   // not a member, named in the ACL with r--
constexpr char kAclName[] = "system.posix_acl_access";

// The ACL of the attack: user::rw-, user:bob:rw-, user:dave:r--, group::---, mask::rw-, other::---.
std::string AclValue() {
    struct Entry {
        std::uint16_t tag;
        std::uint16_t perm;
        std::uint32_t id;
    };
    constexpr std::uint32_t kUndefined = 0xFFFFFFFF;
    const Entry entries[] = {{0x01, 6, kUndefined}, {0x02, 6, kBob},       {0x02, 4, kDave},
                             {0x04, 0, kUndefined}, {0x10, 6, kUndefined}, {0x20, 0, kUndefined}};
    const std::uint32_t version = 2;
    std::string value(reinterpret_cast<const char*>(&version), sizeof version);
    for (const Entry& entry : entries) {
        value.append(reinterpret_cast<const char*>(&entry), sizeof entry);
    }
    return value;
}

std::string Attribute(const QString& path, const char* name) {
    char value[1024];
    const ssize_t got = lgetxattr(Native(path).constData(), name, value, sizeof value);
    return got < 0 ? "<none>" : std::string(value, static_cast<std::size_t>(got));
}

// In a child: become `uid`, a member of hr or not.
std::string Become(uid_t uid, bool inHr) {
    const gid_t groups[] = {kHr};
    if (setgroups(inHr ? 1 : 0, groups) != 0 || setgid(uid) != 0 || setuid(uid) != 0) {
        return std::strerror(errno);
    }
    return "";
}

// Runs a save of `bytes` to `path` in a child (as `saver`, root when 0) that is killed at `step`.
// Empty when it was; otherwise what happened instead.
std::string KilledSave(const QString& path, const std::string& bytes, SaveStep step, uid_t saver) {
    const pid_t child = fork();
    if (child < 0) {
        return "fork failed";
    }
    if (child == 0) {
        if (saver != 0 && !Become(saver, true).empty()) {
            _exit(3);
        }
        SetSaveStepHook([step](SaveStep reached) {
            if (reached == step) {
                raise(SIGKILL);
            }
        });
        try {
            SaveFileSafely(path, bytes);
        } catch (...) {
            _exit(4);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) {
        return "";
    }
    return "the save ended with status " + std::to_string(status);
}

// What `RecoverInterruptedSave` tells, run as `uid` in a child.
std::string RecoverAs(uid_t uid, const QString& path) {
    const fileiotest::ChildReport report = fileiotest::RunInChild([&]() -> std::string {
        if (const std::string why = Become(uid, true); !why.empty()) {
            return fileiotest::Skip(why);
        }
        return RecoverInterruptedSave(path).toStdString();
    });
    return report.skipped.empty() ? report.text : "<skipped: " + report.skipped + ">";
}

// Whether `uid` can open `path` for reading.
bool CanRead(uid_t uid, bool inHr, const QString& path) {
    const fileiotest::ChildReport report = fileiotest::RunInChild([&]() -> std::string {
        if (const std::string why = Become(uid, inHr); !why.empty()) {
            return fileiotest::Skip(why);
        }
        const int fd = open(Native(path).constData(), O_RDONLY | O_CLOEXEC);
        if (fd >= 0) {
            close(fd);
        }
        return fd >= 0 ? "read" : "refused";
    });
    return report.text == "read";
}

std::uint64_t BytesReadByThisProcess() {
    std::ifstream io("/proc/self/io");
    std::string key;
    std::uint64_t value = 0;
    while (io >> key >> value) {
        if (key == "rchar:") {
            return value;
        }
    }
    return 0;
}

class SaveBackupTest : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to make the files of several users";
        }
        ASSERT_TRUE(root_.isValid());
        ASSERT_EQ(chmod(Native(root_.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir(root_.path()).mkdir("hr"));
        ASSERT_EQ(chown(Native(Folder()).constData(), kAlice, kHr), 0);
        ASSERT_EQ(chmod(Native(Folder()).constData(), 02775), 0);
        WriteBytes(Plan(), old_);
    }
    QString Folder() const { return root_.filePath("hr"); }
    QString Plan() const { return root_.filePath("hr/plan.grf"); }
    // The copies beside the file.
    QStringList Copies() const { return Entries(Folder()).filter("plan.grf.old-"); }

    QTemporaryDir root_;
    const std::string old_ = std::string(100'000, 'o') + "\r\n";
    const std::string new_ = std::string(200'000, 'n') + "\r\n";
};

// The attack: a member the ACL lets write saves alice's file in place and is killed with the copy
// standing. A member the ACL shuts out cannot read the copy; a reader the ACL names can. Alice's
// own open names the copy but leaves it (she could not know what it holds); bob's puts it right.
TEST_F(SaveBackupTest, TheCopyIsReadOnlyByThoseWhoMayReadTheFile) {
    ASSERT_EQ(chown(Native(Plan()).constData(), kAlice, kHr), 0);
    ASSERT_EQ(chmod(Native(Plan()).constData(), 0660), 0);
    if (lsetxattr(Native(Plan()).constData(), kAclName, AclValue().data(), AclValue().size(), 0) != 0) {
        GTEST_SKIP() << "this file system keeps no ACLs: " << std::strerror(errno);
    }
    ASSERT_FALSE(CanRead(kCarol, true, Plan())) << "the ACL does not shut carol out";
    ASSERT_EQ(KilledSave(Plan(), new_, SaveStep::BackupMade, kBob), "");
    ASSERT_EQ(Copies().size(), 1) << Entries(Folder()).join(", ").toStdString();
    const QString copy = Folder() + "/" + Copies().front();

    EXPECT_TRUE(FileBytes(copy) == old_);
    EXPECT_EQ(Attribute(copy, kAclName), AclValue());
    EXPECT_FALSE(CanRead(kCarol, true, copy)) << "a member the ACL shuts out reads the copy";
    EXPECT_TRUE(CanRead(kDave, false, copy)) << "a reader the ACL names cannot read the copy";

    const std::string byAlice = RecoverAs(kAlice, Plan());
    EXPECT_NE(byAlice.find("оставленная прерванным сохранением другого пользователя"), std::string::npos) << byAlice;
    EXPECT_EQ(Copies().size(), 1);
    const std::string byBob = RecoverAs(kBob, Plan());
    EXPECT_NE(byBob.find("было прервано до записи: файл цел"), std::string::npos) << byBob;
    EXPECT_EQ(Copies().size(), 0);
    EXPECT_TRUE(FileBytes(Plan()) == old_);
    EXPECT_EQ(Attribute(Plan(), kAclName), AclValue());
}

struct StopCase {
    const char* name;
    SaveStep step;
    bool fileWasPartial;
    const char* said;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class StoppedSave : public SaveBackupTest, public testing::WithParamInterface<StopCase> {};

// A file with two names is always rewritten in place. Killed at each step, the next open finds
// the copy, puts the whole old content back (or finds it still there), says so and removes it.
TEST_P(StoppedSave, TheNextOpenPutsTheWholeOldContentBack) {
    const StopCase& c = GetParam();
    const QString other = Folder() + "/plan-copy.grf";
    ASSERT_EQ(link(Native(Plan()).constData(), Native(other).constData()), 0);
    ASSERT_EQ(KilledSave(Plan(), new_, c.step, 0), "");
    ASSERT_EQ(Copies().size(), 1);
    const std::string stopped = FileBytes(Plan());
    EXPECT_EQ(stopped != old_ && stopped != new_, c.fileWasPartial);

    const QString said = RecoverInterruptedSave(Plan());
    EXPECT_TRUE(said.contains(QString::fromUtf8(c.said))) << said.toStdString();
    EXPECT_TRUE(said.contains(QStringLiteral("«%1»").arg(Plan()))) << said.toStdString();
    EXPECT_TRUE(FileBytes(Plan()) == old_);
    EXPECT_TRUE(FileBytes(other) == old_);
    EXPECT_EQ(Entries(Folder()), (QStringList{"plan-copy.grf", "plan.grf"})) << "the copy outlived its use";
    EXPECT_EQ(RecoverInterruptedSave(Plan()), QString()) << "told twice";
}

INSTANTIATE_TEST_SUITE_P(Steps, StoppedSave,
                         testing::Values(StopCase{"WithTheCopyMade", SaveStep::BackupMade, false,
                                                  "было прервано до записи: файл цел"},
                                         StopCase{"AfterTheFirstPiece", SaveStep::FirstPieceWritten, true,
                                                  "прежнее содержимое восстановлено из копии"},
                                         StopCase{"WithAllWritten", SaveStep::AllWritten, false,
                                                  "прежнее содержимое восстановлено из копии"}),
                         [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

// The copy of a save still running is nobody else's to put back; the save removes it when done.
TEST_F(SaveBackupTest, TheCopyOfASaveStillRunningIsLeftAlone) {
    ASSERT_EQ(link(Native(Plan()).constData(), Native(Folder() + "/plan-copy.grf").constData()), 0);
    QString saidMeanwhile = QStringLiteral("<not reached>");
    int copiesMeanwhile = -1;
    const SaveStepHook before = SetSaveStepHook([&](SaveStep step) {
        if (step == SaveStep::FirstPieceWritten) {
            saidMeanwhile = RecoverInterruptedSave(Plan());
            copiesMeanwhile = static_cast<int>(Copies().size());
        }
    });
    SaveFileSafely(Plan(), new_);
    SetSaveStepHook(before);
    EXPECT_EQ(saidMeanwhile, QString());
    EXPECT_EQ(copiesMeanwhile, 1);
    EXPECT_TRUE(FileBytes(Plan()) == new_);
    EXPECT_EQ(Copies().size(), 0);
}

// A member saves a colleague's group-writable schedule in a sticky group folder: in place, when
// it is the file that member opened; a file another user put at a name is still never written.
TEST_F(SaveBackupTest, AMemberSavesTheOpenedScheduleInAStickyGroupFolder) {
    ASSERT_EQ(chown(Native(Folder()).constData(), 0, kHr), 0);
    ASSERT_EQ(chmod(Native(Folder()).constData(), 03775), 0);
    ASSERT_EQ(chown(Native(Plan()).constData(), kAlice, kHr), 0);
    ASSERT_EQ(chmod(Native(Plan()).constData(), 0664), 0);
    struct stat opened {};
    ASSERT_EQ(stat(Native(Plan()).constData(), &opened), 0);
    const QString planted = Folder() + "/t7.pdf";
    WriteBytes(planted, "planted");
    ASSERT_EQ(chown(Native(planted).constData(), kAlice, kHr), 0);
    ASSERT_EQ(chmod(Native(planted).constData(), 0666), 0);

    const fileiotest::ChildReport report = fileiotest::RunInChild([&]() -> std::string {
        if (const std::string why = Become(kBob, true); !why.empty()) {
            return fileiotest::Skip(why);
        }
        const OpenedFile chosen{opened.st_dev, opened.st_ino, false};
        return ErrorOf([&] { SaveFileSafely(Plan(), new_); }) + "|" +
               ErrorOf([&] { SaveFileSafely(Plan(), new_, chosen); }) + "|" +
               ErrorOf([&] { SaveFileSafely(planted, new_, chosen); });
    });
    if (!report.skipped.empty()) {
        GTEST_SKIP() << report.skipped;
    }
    const std::string foreign = "на его месте файл другого пользователя в общей папке";
    const QStringList said = QString::fromStdString(report.text).split('|');
    ASSERT_EQ(said.size(), 3) << report.text;
    EXPECT_TRUE(said[0].endsWith(QString::fromStdString(foreign))) << said[0].toStdString();
    EXPECT_EQ(said[1], "<no error>");
    EXPECT_TRUE(said[2].endsWith(QString::fromStdString(foreign))) << said[2].toStdString();
    struct stat after {};
    ASSERT_EQ(stat(Native(Plan()).constData(), &after), 0);
    EXPECT_EQ(after.st_ino, opened.st_ino) << "not saved in place";
    EXPECT_EQ(after.st_uid, kAlice);
    EXPECT_TRUE(FileBytes(Plan()) == new_);
    EXPECT_EQ(FileBytes(planted), "planted");
    EXPECT_EQ(Entries(Folder()), (QStringList{"plan.grf", "t7.pdf"}));
}

// A file of a terabyte, nearly all of it a hole (what a member's `truncate -s 1T` makes), is
// rewritten in place with a copy that holds only its data: nothing near its size is ever read.
TEST_F(SaveBackupTest, ATerabyteHoleCostsTheCopyNothing) {
    constexpr off_t kTerabyte = off_t{1} << 40;
    ASSERT_EQ(link(Native(Plan()).constData(), Native(Folder() + "/plan-copy.grf").constData()), 0);
    if (truncate(Native(Plan()).constData(), kTerabyte) != 0) {
        GTEST_SKIP() << "this file system takes no file of a terabyte: " << std::strerror(errno);
    }
    std::uint64_t copied = 0;
    const SaveStepHook before = SetSaveStepHook([&](SaveStep step) {
        if (step == SaveStep::BackupMade) {
            struct stat copy {};
            EXPECT_EQ(stat(Native(Folder() + "/" + Copies().front()).constData(), &copy), 0);
            copied = static_cast<std::uint64_t>(copy.st_blocks) * 512;
        }
    });
    const std::uint64_t readBefore = BytesReadByThisProcess();
    SaveFileSafely(Plan(), new_);
    SetSaveStepHook(before);
    EXPECT_LT(BytesReadByThisProcess() - readBefore, std::uint64_t{16} << 20);
    EXPECT_LT(copied, std::uint64_t{16} << 20) << "the hole was written out";
    EXPECT_TRUE(FileBytes(Plan()) == new_);
    EXPECT_EQ(Copies().size(), 0);
}

}  // namespace
}  // namespace backuptest
}  // namespace fileio
