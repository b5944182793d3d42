// A file's identity is taken without reading past what a schedule reader holds: a file of a
// terabyte or a sparse schedule of gigabytes costs nothing, and is known by its metadata; a link
// that reading refuses is never opened; a link put at the name is a change.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "fileio/FileIdentity.h"
#include "fileio/FileStore.h"
#include "tests/fileio/FileTestSupport.h"

namespace fileio {
namespace identitytest {
namespace {

using fileiotest::Native;
using fileiotest::WriteBytes;

constexpr char kSchedule[] = "1;;\xC8\xE2\xE0\xED\xEE\xE2;;01032008;10032008;\r\n";
constexpr std::uint64_t kBound = std::uint64_t{64} << 20;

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

class FileIdentityTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// A valid schedule with a sparse tail of 2 GB opens, and its identity is taken, reading no more
// than a schedule holds; a terabyte put at the name by `truncate` is judged by its metadata alone.
TEST_F(FileIdentityTest, HugeFilesAreNeverReadPastTheBound) {
    const QString plan = Path("plan.grf");
    std::string twenty;
    for (int row = 1; row <= 20; ++row) {
        twenty += std::to_string(row) + ";;name;;01032008;10032008;\r\n";
    }
    WriteBytes(plan, twenty);
    ASSERT_EQ(truncate(Native(plan).constData(), off_t{2} << 30), 0);
    const std::uint64_t before = BytesReadByThisProcess();
    const FileIdentity sparse = FileIdentity::Of(plan);
    EXPECT_EQ(ReadScheduleFile(plan)[19], "20;;name;;01032008;10032008;");
    EXPECT_LT(BytesReadByThisProcess() - before, std::uint64_t{8} << 20);
    EXPECT_TRUE(sparse.Exists());
    EXPECT_EQ(sparse.Size(), qint64{2} << 30);

    const QString swap = Path(".x");
    WriteBytes(swap, twenty);
    if (truncate(Native(swap).constData(), off_t{1} << 40) != 0) {
        GTEST_SKIP() << "this file system takes no file of a terabyte: " << std::strerror(errno);
    }
    ASSERT_EQ(rename(Native(swap).constData(), Native(plan).constData()), 0);
    const std::uint64_t beforeSwap = BytesReadByThisProcess();
    const FileIdentity terabyte = FileIdentity::Of(plan);
    EXPECT_LT(BytesReadByThisProcess() - beforeSwap, kBound);
    EXPECT_FALSE(terabyte.SameContent(sparse));
    EXPECT_TRUE(FileIdentity::Of(plan).SameContent(terabyte));
    // Past the bound only the metadata tells: a new time is a change.
    const struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Native(plan).constData(), times, 0), 0);
    EXPECT_FALSE(FileIdentity::Of(plan).SameContent(terabyte));
}

// Within the bound the bytes tell: a file only touched is the same, one link put at the name
// (even to the same bytes) is not, and the link's target is what the identity names.
TEST_F(FileIdentityTest, ALinkPutAtTheNameIsAChange) {
    const QString plan = Path("plan.grf");
    const QString copy = Path("copy.grf");
    WriteBytes(plan, kSchedule);
    WriteBytes(copy, kSchedule);
    const FileIdentity opened = FileIdentity::Of(plan);
    EXPECT_EQ(opened.LinkTarget(), QString());
    const struct timespec times[2] = {{0, UTIME_OMIT}, {12345, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, Native(plan).constData(), times, 0), 0);
    EXPECT_TRUE(FileIdentity::Of(plan).SameContent(opened)) << "touched only";

    ASSERT_TRUE(QFile::remove(plan));
    ASSERT_EQ(symlink(Native(copy).constData(), Native(plan).constData()), 0);
    const FileIdentity linked = FileIdentity::Of(plan);
    EXPECT_EQ(linked.LinkTarget(), copy);
    EXPECT_EQ(FileIdentity::LinkTargetAt(plan), copy);
    EXPECT_FALSE(linked.SameContent(opened));
}

// Another member's link in a group folder is refused by reading, and so never opened here: the
// file counts as missing, its link named.
TEST_F(FileIdentityTest, ALinkReadingRefusesIsNeverOpened) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "needs root to make another user's link";
    }
    ASSERT_EQ(chmod(Native(dir_.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("group"));
    const QString group = Path("group");
    ASSERT_EQ(chmod(Native(group).constData(), 02775), 0);
    const QString secret = Path("secret.grf");
    WriteBytes(secret, kSchedule);
    const QString link = group + "/plan.grf";
    ASSERT_EQ(symlink(Native(secret).constData(), Native(link).constData()), 0);
    ASSERT_EQ(lchown(Native(link).constData(), 65534, 65534), 0);
    const FileIdentity identity = FileIdentity::Of(link);
    EXPECT_FALSE(identity.Exists());
    EXPECT_EQ(identity.LinkTarget(), secret);
}

}  // namespace
}  // namespace identitytest
}  // namespace fileio
