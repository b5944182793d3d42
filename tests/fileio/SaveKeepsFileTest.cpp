// A save keeps what the file was: its owner, group, mode, ACL and extended attributes, and its
// other names (hard links), also when another member of the file's group saves it. Where the
// new file cannot be all that, the old one is rewritten in place; a failed rewrite puts the old
// bytes back, and a killed one leaves a whole copy of them beside the file.
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fileio/FileStore.h"
#include "tests/fileio/FileTestSupport.h"

namespace fileio {
namespace {

using fileiotest::Entries;
using fileiotest::ErrorOf;
using fileiotest::FileBytes;
using fileiotest::FileMessage;
using fileiotest::WriteBytes;

constexpr uid_t kAlice = 4242;  // owns the schedule
constexpr gid_t kAlicesOwnGroup = 4242;
constexpr gid_t kHr = 4243;      // the group both share
constexpr uid_t kBob = 65534;    // "nobody", a member of hr here
constexpr uid_t kReader = 4244;  // named in the file's ACL
constexpr char kNoteName[] = "user.note";
constexpr char kNote[] = "approved by the head of department";
constexpr char kAclName[] = "system.posix_acl_access";
constexpr char kOldSchedule[] = "1;;old schedule;;01032008;10032008;\r\n";
constexpr char kNew[] = "1;;new schedule;;01042008;10042008;\r\n2;;second;\r\n";

using fileiotest::Native;

// An access ACL as the kernel stores it: user::rw-, user:kReader:r--, group::rw-, mask::rw-,
// other::--- (the mode 0660 with one more reader).
std::string AclValue() {
    struct Entry {
        std::uint16_t tag;
        std::uint16_t perm;
        std::uint32_t id;
    };
    constexpr std::uint32_t kUndefined = 0xFFFFFFFF;
    const Entry entries[] = {
        {0x01, 6, kUndefined}, {0x02, 4, kReader}, {0x04, 6, kUndefined}, {0x10, 6, kUndefined}, {0x20, 0, kUndefined}};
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

struct stat StatOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(lstat(Native(path).constData(), &st), 0) << path.toStdString();
    return st;
}

// In a child: become `uid` with `gid` as the own group and hr as a further one.
std::string Become(uid_t uid, gid_t gid) {
    const gid_t groups[] = {kHr};
    if (setgroups(1, groups) != 0 || setgid(gid) != 0 || setuid(uid) != 0) {
        return std::strerror(errno);
    }
    return "";
}

// A group folder (alice:hr, 2775) holding alice's schedule plan.grf (alice:hr 0660) with an ACL
// and a note of its own.
class SaveKeepsFileTest : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to make the files of two users";
        }
        ASSERT_TRUE(root_.isValid());
        ASSERT_EQ(chmod(Native(root_.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir(root_.path()).mkdir("hr"));
        ASSERT_EQ(chown(Native(Folder()).constData(), kAlice, kHr), 0);
        ASSERT_EQ(chmod(Native(Folder()).constData(), 02775), 0);
        WriteBytes(Plan(), kOldSchedule);
        ASSERT_EQ(chown(Native(Plan()).constData(), kAlice, kHr), 0);
        ASSERT_EQ(chmod(Native(Plan()).constData(), 0660), 0);
        if (lsetxattr(Native(Plan()).constData(), kNoteName, kNote, std::strlen(kNote), 0) != 0 ||
            lsetxattr(Native(Plan()).constData(), kAclName, AclValue().data(), AclValue().size(), 0) != 0) {
            GTEST_SKIP() << "this file system keeps no extended attributes or ACLs: " << std::strerror(errno);
        }
    }
    QString Folder() const { return root_.filePath("hr"); }
    QString Plan() const { return root_.filePath("hr/plan.grf"); }
    QString Link() const { return root_.filePath("hr/plan-copy.grf"); }
    void AddHardLink() const { ASSERT_EQ(link(Native(Plan()).constData(), Native(Link()).constData()), 0); }

    QTemporaryDir root_;
};

struct KeepCase {
    const char* name;
    uid_t saver;
    gid_t saversGroup;
    bool hardLink;
    bool sameFile;  // rewritten in place rather than replaced
};

void PrintTo(const KeepCase& c, std::ostream* os) { *os << c.name; }

class KeepTest : public SaveKeepsFileTest, public testing::WithParamInterface<KeepCase> {};

TEST_P(KeepTest, OwnerGroupModeAclNoteAndLinksStay) {
    const KeepCase& c = GetParam();
    if (c.hardLink) {
        AddHardLink();
    }
    const struct stat before = StatOf(Plan());
    const fileiotest::ChildReport report = fileiotest::RunInChild([&]() -> std::string {
        if (c.saver != 0) {
            if (const std::string why = Become(c.saver, c.saversGroup); !why.empty()) {
                return fileiotest::Skip(why);
            }
        }
        return ErrorOf([&] { SaveFileSafely(Plan(), kNew); });
    });
    if (!report.skipped.empty()) {
        GTEST_SKIP() << report.skipped;
    }
    EXPECT_EQ(report.text, "<no error>");
    EXPECT_EQ(FileBytes(Plan()), kNew);
    const struct stat after = StatOf(Plan());
    EXPECT_EQ(after.st_uid, kAlice) << "the owner changed";
    EXPECT_EQ(after.st_gid, kHr) << "the group changed";
    EXPECT_EQ(after.st_mode & 07777, 0660u) << std::oct << after.st_mode;
    EXPECT_EQ(Attribute(Plan(), kNoteName), kNote);
    EXPECT_EQ(Attribute(Plan(), kAclName), AclValue());
    EXPECT_EQ(after.st_ino == before.st_ino, c.sameFile);
    if (c.hardLink) {
        EXPECT_EQ(after.st_nlink, 2u) << "the file's other name was split off";
        EXPECT_EQ(FileBytes(Link()), kNew);
        EXPECT_EQ(Entries(Folder()), (QStringList{"plan-copy.grf", "plan.grf"})) << "a stray copy";
    } else {
        EXPECT_EQ(Entries(Folder()), QStringList{"plan.grf"}) << "a stray copy";
    }
}

INSTANTIATE_TEST_SUITE_P(Savers, KeepTest,
                         testing::Values(KeepCase{"AnotherMemberOfTheGroup", kBob, kBob, false, true},
                                         KeepCase{"AnotherMemberWithAHardLink", kBob, kBob, true, true},
                                         KeepCase{"TheOwnerFromAnotherOwnGroup", kAlice, kAlicesOwnGroup, false, false},
                                         KeepCase{"TheOwnerWithAHardLink", kAlice, kAlicesOwnGroup, true, true},
                                         KeepCase{"Root", 0, 0, false, false}),
                         [](const testing::TestParamInfo<KeepCase>& info) { return std::string(info.param.name); });

// Another member's save that fails half-way (a real file size limit): the old bytes are put
// back, everything else stays too, and the copy made for the rewrite is gone.
TEST_F(SaveKeepsFileTest, AFailedRewriteInPlacePutsTheOldBytesBack) {
    constexpr rlim_t kLimit = 4096;
    AddHardLink();
    const struct stat before = StatOf(Plan());
    const fileiotest::ChildReport report = fileiotest::RunInChild([&]() -> std::string {
        if (const std::string why = Become(kBob, kBob); !why.empty()) {
            return fileiotest::Skip(why);
        }
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{kLimit, kLimit};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            return fileiotest::Skip("setrlimit failed");
        }
        return ErrorOf([&] { SaveFileSafely(Plan(), std::string(3 * kLimit, 'n')); });
    });
    if (!report.skipped.empty()) {
        GTEST_SKIP() << report.skipped;
    }
    EXPECT_EQ(report.text, FileMessage("Не удалось сохранить файл", Plan(), "файл больше, чем позволяет система"));
    EXPECT_EQ(FileBytes(Plan()), kOldSchedule);
    EXPECT_EQ(FileBytes(Link()), kOldSchedule);
    const struct stat after = StatOf(Plan());
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_size, before.st_size);
    EXPECT_EQ(Attribute(Plan(), kAclName), AclValue());
    EXPECT_EQ(Entries(Folder()), (QStringList{"plan-copy.grf", "plan.grf"})) << "the copy was left behind";
}

// Killed half-way through the rewrite (the file size limit's own signal): the file is cut, but a
// whole copy of the old bytes stands beside it, named after it.
TEST_F(SaveKeepsFileTest, AKilledRewriteInPlaceLeavesAWholeCopyOfTheOldBytes) {
    const std::string old(6000, 'o');
    WriteBytes(Plan(), old);
    AddHardLink();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Room for the copy of the old bytes, none for the longer new ones.
        const rlimit limit{old.size() + 100, old.size() + 100};
        if (!Become(kBob, kBob).empty() || setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            _exit(3);
        }
        std::signal(SIGXFSZ, SIG_DFL);
        try {
            SaveFileSafely(Plan(), std::string(3 * old.size(), 'n'));
        } catch (...) {
        }
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    const QStringList names = Entries(Folder());
    ASSERT_EQ(names.size(), 3) << names.join(", ").toStdString();
    EXPECT_EQ(names.at(0), "plan-copy.grf");
    EXPECT_EQ(names.at(1), "plan.grf");
    EXPECT_TRUE(names.at(2).startsWith("plan.grf.old-")) << names.at(2).toStdString();
    EXPECT_EQ(FileBytes(Folder() + "/" + names.at(2)), old);
    EXPECT_EQ(StatOf(Folder() + "/" + names.at(2)).st_gid, kHr) << "the group cannot read the copy";
}

}  // namespace
}  // namespace fileio
