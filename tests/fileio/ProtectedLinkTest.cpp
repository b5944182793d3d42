// A file the user names (a schedule, a document) in a folder others may write to, like /tmp or a
// group folder: a link another user planted there at that name, or on the way to it, is not
// followed, so the save cannot be sent to the user's own files; the user's own links, the folder
// owner's and links elsewhere are followed as before. The rule is the kernel's protected-links
// rule, kept whether or not fs.protected_symlinks is on and widened to group folders; where it is
// on, the kernel is checked to refuse the very same links in a sticky folder for everyone.
#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <functional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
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

constexpr uid_t kOther = 65534;  // "nobody": the other user
constexpr char kNotes[] = "the user's own notes\n";
constexpr char kLinkedSchedule[] = "1;;name;;01032008;10032008;\r\n";
constexpr char kForeignLink[] = "на его месте ссылка другого пользователя в общей папке";

using fileiotest::Native;

bool ProtectedSymlinksOn() {
    std::ifstream in("/proc/sys/fs/protected_symlinks");
    int value = 0;
    return static_cast<bool>(in >> value) && value != 0;
}

// A link at `link` to `target`, owned by `owner`.
void PlantLink(const QString& target, const QString& link, uid_t owner) {
    ASSERT_EQ(symlink(Native(target).constData(), Native(link).constData()), 0) << link.toStdString();
    ASSERT_EQ(lchown(Native(link).constData(), owner, owner), 0);
}

// The user's private folder, and a shared folder "shared" whose mode and owner each case sets.
class ProtectedLinkTest : public testing::Test {
protected:
    void SetUp() override {
        if (geteuid() != 0) {
            GTEST_SKIP() << "needs root to make links of another user";
        }
        ASSERT_TRUE(root_.isValid());
        ASSERT_EQ(chmod(Native(root_.path()).constData(), 0755), 0);
        ASSERT_TRUE(QDir(root_.path()).mkdir("home"));
        ASSERT_TRUE(QDir(root_.path()).mkdir("shared"));
        WriteBytes(Home("notes.txt"), kNotes);
        ASSERT_TRUE(QDir(Home("")).mkdir("docs"));
    }
    QString Home(const QString& name) const { return root_.filePath("home/" + name); }
    QString Shared(const QString& name) const { return root_.filePath("shared/" + name); }
    void SetShared(mode_t mode, uid_t owner) const {
        ASSERT_EQ(chown(Native(Shared("")).constData(), owner, owner), 0);
        ASSERT_EQ(chmod(Native(Shared("")).constData(), mode), 0);
    }

    QTemporaryDir root_;
};

struct LinkCase {
    const char* name;
    mode_t sharedMode;
    uid_t sharedOwner;
    uid_t linkOwner;
    bool followed;
};

void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class LinkAtTheNameTest : public ProtectedLinkTest, public testing::WithParamInterface<LinkCase> {};

// "t7.pdf" in the shared folder is a link to the user's notes. Refused: the notes stay as they
// were, nothing is read through the link, and the link stays. Followed: the notes get the bytes.
TEST_P(LinkAtTheNameTest, FollowedOnlyWhereTheKernelWouldFollowIt) {
    const LinkCase& c = GetParam();
    SetShared(c.sharedMode, c.sharedOwner);
    PlantLink(Home("notes.txt"), Shared("t7.pdf"), c.linkOwner);
    PlantLink(Home("docs/new.pdf"), Shared("dangling.pdf"), c.linkOwner);
    if (ProtectedSymlinksOn() && (c.sharedMode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH)) {
        // The kernel itself agrees on every case its rule covers: sticky folders open to all.
        const int fd = open(Native(Shared("t7.pdf")).constData(), O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(fd >= 0, c.followed) << "the kernel decides otherwise";
        if (fd >= 0) {
            close(fd);
        }
    }

    const std::string save = ErrorOf([&] { SaveFileSafely(Shared("t7.pdf"), kLinkedSchedule); });
    const std::string read = ErrorOf([&] { ReadScheduleFile(Shared("t7.pdf")); });
    const std::string dangling = ErrorOf([&] { SaveFileSafely(Shared("dangling.pdf"), kLinkedSchedule); });
    if (c.followed) {
        EXPECT_EQ(save, "<no error>");
        EXPECT_EQ(read, "<no error>");
        EXPECT_EQ(dangling, "<no error>");
        EXPECT_EQ(FileBytes(Home("notes.txt")), kLinkedSchedule);
        EXPECT_EQ(FileBytes(Home("docs/new.pdf")), kLinkedSchedule);
    } else {
        EXPECT_EQ(save, FileMessage("Не удалось сохранить файл", Shared("t7.pdf"), kForeignLink));
        EXPECT_EQ(read, FileMessage("Не удалось открыть файл", Shared("t7.pdf"), kForeignLink));
        EXPECT_EQ(dangling, FileMessage("Не удалось сохранить файл", Shared("dangling.pdf"), kForeignLink));
        EXPECT_EQ(FileBytes(Home("notes.txt")), kNotes);
        EXPECT_EQ(Entries(Home("docs")), QStringList{}) << "a file was made where the link points";
    }
    EXPECT_TRUE(QFileInfo(Shared("t7.pdf")).isSymLink());
    EXPECT_EQ(Entries(Shared("")), (QStringList{"dangling.pdf", "t7.pdf"})) << "a stray file in the shared folder";
    EXPECT_EQ(Entries(Home("")), (QStringList{"docs", "notes.txt"})) << "a stray file beside the notes";
}

INSTANTIATE_TEST_SUITE_P(Cases, LinkAtTheNameTest,
                         testing::Values(LinkCase{"AnotherUsersLinkInAStickyFolderForAll", 01777, 0, kOther, false},
                                         LinkCase{"TheUsersOwnLinkThere", 01777, 0, 0, true},
                                         LinkCase{"TheFolderOwnersLinkThere", 01777, kOther, kOther, true},
                                         LinkCase{"AStickyGroupFolder", 03775, 0, kOther, false},
                                         LinkCase{"AGroupFolder", 02775, 0, kOther, false},
                                         LinkCase{"TheGroupFolderOwnersLink", 02775, kOther, kOther, true},
                                         LinkCase{"WritableForAllButNotSticky", 0777, 0, kOther, false},
                                         LinkCase{"AFolderOnlyItsOwnerWrites", 0755, 0, kOther, true}),
                         [](const testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// The link may stand on the way to the name: "reports" in the shared folder leads into the
// user's folder, and saving "reports/t7.pdf" would write there.
TEST_F(ProtectedLinkTest, AnotherUsersLinkOnTheWayIsNotFollowedEither) {
    SetShared(01777, 0);
    PlantLink(Home("docs"), Shared("reports"), kOther);
    WriteBytes(Home("docs/t7.pdf"), kNotes);
    const QString path = Shared("reports/t7.pdf");
    EXPECT_EQ(ErrorOf([&] { SaveFileSafely(path, kLinkedSchedule); }),
              FileMessage("Не удалось сохранить файл", path, kForeignLink));
    EXPECT_EQ(ErrorOf([&] { SaveFileSafely(Shared("reports/new.pdf"), kLinkedSchedule); }),
              FileMessage("Не удалось сохранить файл", Shared("reports/new.pdf"), kForeignLink));
    EXPECT_EQ(ErrorOf([&] { ReadScheduleFile(path); }), FileMessage("Не удалось открыть файл", path, kForeignLink));
    EXPECT_EQ(FileBytes(Home("docs/t7.pdf")), kNotes);
    EXPECT_EQ(Entries(Home("docs")), QStringList{"t7.pdf"});
}

// A chain: the user's own link in the shared folder leads to another user's link there; the
// second one is not followed.
TEST_F(ProtectedLinkTest, AChainStopsAtTheFirstLinkNotToBeFollowed) {
    SetShared(01777, 0);
    PlantLink(Home("notes.txt"), Shared("planted"), kOther);
    PlantLink(Shared("planted"), Home("plan.grf"), 0);
    EXPECT_EQ(ErrorOf([&] { SaveFileSafely(Home("plan.grf"), kLinkedSchedule); }),
              FileMessage("Не удалось сохранить файл", Home("plan.grf"), kForeignLink));
    EXPECT_EQ(FileBytes(Home("notes.txt")), kNotes);
}

// Not a link but another user's file, open for everyone to write, at the name in a shared folder:
// the user's document never goes into it, nor to its owner; the user's own file there, or the
// folder owner's, is saved as any other.
TEST_F(ProtectedLinkTest, AnotherUsersFileInAStickyFolderGetsNothing) {
    struct Case {
        const char* name;
        uid_t folderOwner;
        uid_t fileOwner;
        bool saved;
    };
    const Case cases[] = {
        {"AnotherUsersFile", 0, kOther, false},
        {"TheFolderOwnersFile", kOther, kOther, true},
        {"TheUsersOwnFile", kOther, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetShared(01777, c.folderOwner);
        const QString path = Shared("t7.pdf");
        WriteBytes(path, "planted");
        ASSERT_EQ(chown(Native(path).constData(), c.fileOwner, c.fileOwner), 0);
        ASSERT_EQ(chmod(Native(path).constData(), 0666), 0);
        const std::string error = ErrorOf([&] { SaveFileSafely(path, kLinkedSchedule); });
        struct stat st {};
        ASSERT_EQ(lstat(Native(path).constData(), &st), 0);
        if (c.saved) {
            EXPECT_EQ(error, "<no error>");
            EXPECT_EQ(FileBytes(path), kLinkedSchedule);
        } else {
            EXPECT_EQ(error, FileMessage("Не удалось сохранить файл", path,
                                         "на его месте файл другого пользователя в общей папке"));
            EXPECT_EQ(FileBytes(path), "planted");
        }
        EXPECT_EQ(st.st_uid, c.fileOwner);
        EXPECT_EQ(Entries(Shared("")), QStringList{"t7.pdf"});
        ASSERT_TRUE(QFile::remove(path));
    }
}

}  // namespace
}  // namespace fileio
