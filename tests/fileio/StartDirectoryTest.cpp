// The start directory is read once; work files go there or nowhere. A start folder deleted
// before the program read it, or with a path longer than the system's limit, never sends a work
// file to the file system root.
#include <gtest/gtest.h>

#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/Errors.h"
#include "fileio/FileStore.h"
#include "fileio/StartDirectory.h"
#include "fileio/WorkFileLock.h"
#include "tests/fileio/FileTestSupport.h"

namespace fileio {
namespace {

using fileiotest::Entries;
using fileiotest::ErrorOf;
using fileiotest::RunInChild;

constexpr char kSchedule[] = "1;;name;;01032008;10032008;\r\n";

TEST(StartDirectoryTest, AnOrdinaryFolderIsTakenAsIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fileiotest::ChildReport report = RunInChild([&]() -> std::string {
        if (chdir(QFile::encodeName(dir.path()).constData()) != 0) return "chdir failed";
        const StartDirectory start = StartDirectory::Capture();
        return start.WorkFilePath("temp.st").toStdString();
    });
    EXPECT_EQ(report.text, (dir.path() + "/temp.st").toStdString());
}

TEST(StartDirectoryTest, AFolderDeletedBeforeTheStartIsNamedAsTheReasonAndNothingIsWritten) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fileiotest::ChildReport report = RunInChild([&]() -> std::string {
        const QString gone = dir.filePath("gone");
        if (!QDir().mkdir(gone) || chdir(QFile::encodeName(gone).constData()) != 0 || !QDir().rmdir(gone)) {
            return "setup failed";
        }
        const QStringList rootBefore = Entries("/");
        const StartDirectory start = StartDirectory::Capture();
        std::string text = start.Known() ? "known as «" + start.Path().toStdString() + "»\n" : "unknown\n";
        // The whole way a work file is saved: the path first, so the save never runs.
        text += ErrorOf([&] { SaveWorkFile(start.WorkFilePath("temp.st"), kSchedule); }) + "\n";
        text += ErrorOf([&] { WorkFileLock lock(start.WorkFilePath("temp.st")); }) + "\n";
        text += Entries("/") == rootBefore ? "root unchanged" : "root changed";
        return text;
    });
    const std::string message = "Не удалось определить папку запуска программы: папка удалена";
    EXPECT_EQ(report.text, "unknown\n" + message + "\n" + message + "\nroot unchanged");
    EXPECT_EQ(Entries(dir.path()), QStringList{});
}

TEST(StartDirectoryTest, AFolderWithoutAPathIsUnknown) {
    const StartDirectory start{QString()};
    EXPECT_FALSE(start.Known());
    EXPECT_EQ(ErrorOf([&] { start.WorkFilePath("temp.fl"); }),
              "Не удалось определить папку запуска программы: её путь не известен");
}

// Deeper than the 4096 bytes the system gives for a path (and than QDir::currentPath() returns):
// the folder is still found, and work files are saved, locked and read there.
TEST(StartDirectoryTest, APathLongerThanTheSystemLimitStillGetsItsWorkFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString component = QString(100, QChar(0x0434));  // 200 bytes
    QString deep = dir.path();
    const fileiotest::ChildReport report = RunInChild([&]() -> std::string {
        if (chdir(QFile::encodeName(dir.path()).constData()) != 0) return "chdir failed";
        for (int level = 0; level < 30; ++level) {
            const QByteArray name = QFile::encodeName(component);
            if (mkdir(name.constData(), 0755) != 0 || chdir(name.constData()) != 0) return "mkdir failed";
            deep += "/" + component;
        }
        const StartDirectory start = StartDirectory::Capture();
        if (start.Path() != deep) return "captured «" + start.Path().toStdString() + "»";
        if (QFile::encodeName(deep).size() <= 4096) return "not deep enough";
        const QString work = start.WorkFilePath("temp.st");
        std::string text;
        text += ErrorOf([&] {
            const WorkFileLock lock(work);
            SaveWorkFile(work, kSchedule);
            if (ReadWorkScheduleFile(work)[0] != "1;;name;;01032008;10032008;") throw core::FileError("read back wrong");
            SaveFileSafely(start.WorkFilePath("plan.grf"), kSchedule);
            if (ReadScheduleFile(start.WorkFilePath("plan.grf"))[0].empty()) throw core::FileError("plan read back empty");
        });
        // Seen from inside the folder itself, by bare names.
        text += "\n" + fileiotest::ReadAll("temp.st") + Entries(".").join(",").toStdString();
        // Taken down from the inside, as the test folder's own removal stops at the path limit.
        unlink("temp.st");
        unlink("plan.grf");
        for (int level = 0; level < 30; ++level) {
            if (chdir("..") != 0 || rmdir(QFile::encodeName(component).constData()) != 0) return "cleanup failed";
        }
        return text;
    });
    EXPECT_EQ(report.text, std::string("<no error>\n") + kSchedule + "plan.grf,temp.st");
}

}  // namespace
}  // namespace fileio
