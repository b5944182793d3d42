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

constexpr char kHeldSchedule[] = "1;;name;;01032008;10032008;\r\n";

TEST(StartDirectoryTest, AnOrdinaryFolderIsTakenAsIs) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const fileiotest::ChildReport report = RunInChild([&]() -> std::string {
        if (chdir(QFile::encodeName(dir.path()).constData()) != 0) {
            return "chdir failed";
        }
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
        text += ErrorOf([&] { SaveWorkFile(start.WorkFilePath("temp.st"), kHeldSchedule); }) + "\n";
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

// The start folder is deleted while the program runs and another user makes a folder at its
// path: nothing goes into that folder, nor anywhere else, and the message says what happened.
TEST(StartDirectoryTest, AFolderDeletedAndMadeAgainByAnotherUserGetsNothing) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString start = dir.filePath("start");
    const fileiotest::ChildReport report = RunInChild([&]() -> std::string {
        if (!QDir().mkdir(start) || chdir(QFile::encodeName(start).constData()) != 0) {
            return "setup failed";
        }
        const StartDirectory captured = StartDirectory::Capture();
        const QString workFile = captured.WorkFilePath("temp.st");  // asked for before the folder went
        if (rmdir(QFile::encodeName(start).constData()) != 0 ||
            mkdir(QFile::encodeName(start).constData(), 0777) != 0 ||
            chmod(QFile::encodeName(start).constData(), 0777) != 0) {
            return "replacing the folder failed";
        }
        if (geteuid() == 0 && chown(QFile::encodeName(start).constData(), 65534, 65534) != 0) {
            return "chown failed";
        }
        std::string text = ErrorOf([&] { captured.WorkFilePath("temp.fl"); }) + "\n";
        text += ErrorOf([&] { SaveWorkFile(workFile, kHeldSchedule); }) + "\n";
        text += ErrorOf([&] { const WorkFileLock lock(workFile); }) + "\n";
        text += ErrorOf([&] { ReadWorkScheduleFile(workFile); });
        return text;
    });
    const std::string quoted = "«" + start.toStdString() + "»";
    const std::string workFile = "«" + start.toStdString() + "/temp.st»";
    EXPECT_EQ(report.text, "Папка запуска программы " + quoted +
                               " удалена, пока программа работала: рабочие файлы больше некуда записать. Запустите "
                               "программу заново из существующей папки\n"
                               "Не удалось сохранить файл " +
                               workFile +
                               ": папка не найдена\n"
                               "Не удалось занять файл «" +
                               start.toStdString() +
                               "/temp.st.lock»: папка не найдена\n"
                               "Не удалось открыть файл " +
                               workFile + ": папка не найдена");
    EXPECT_EQ(Entries(start), QStringList{}) << "a work file went into the new folder";
    EXPECT_EQ(Entries(dir.path()), QStringList{"start"});
}

// Moved while the program runs, the start folder is still the one its work files go to, and the
// one a program started from here starts in, whatever now stands at the old path.
TEST(StartDirectoryTest, AFolderMovedAwayKeepsItsWorkFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString start = dir.filePath("start");
    const QString moved = dir.filePath("moved");
    const fileiotest::ChildReport report = RunInChild([&]() -> std::string {
        if (!QDir().mkdir(start) || chdir(QFile::encodeName(start).constData()) != 0) {
            return "setup failed";
        }
        const StartDirectory captured = StartDirectory::Capture();
        if (captured.FolderForStart() != start) {
            return "starts in «" + captured.FolderForStart().toStdString() + "»";
        }
        if (rename(QFile::encodeName(start).constData(), QFile::encodeName(moved).constData()) != 0 ||
            !QDir().mkdir(start)) {
            return "moving the folder failed";
        }
        std::string text = ErrorOf([&] {
            const QString workFile = captured.WorkFilePath("temp.st");
            const WorkFileLock lock(workFile);
            SaveWorkFile(workFile, kHeldSchedule);
            if (ReadWorkScheduleFile(workFile)[0].empty()) {
                throw core::FileError("read back empty");
            }
        });
        return text + "\n" + QDir(captured.FolderForStart()).canonicalPath().toStdString();
    });
    EXPECT_EQ(report.text, "<no error>\n" + QDir(moved).canonicalPath().toStdString());
    EXPECT_EQ(Entries(moved), QStringList{"temp.st"});
    EXPECT_EQ(testsupport::FileBytes(moved + "/temp.st"), kHeldSchedule);
    EXPECT_EQ(Entries(start), QStringList{});
}

// Deeper than the 4096 bytes the system gives for a path (and than QDir::currentPath() returns):
// the folder is still found, and work files are saved, locked and read there.
TEST(StartDirectoryTest, APathLongerThanTheSystemLimitStillGetsItsWorkFiles) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString component = QString(100, QChar(0x0434));  // 200 bytes
    QString deep = dir.path();
    const fileiotest::ChildReport report = RunInChild([&]() -> std::string {
        if (chdir(QFile::encodeName(dir.path()).constData()) != 0) {
            return "chdir failed";
        }
        for (int level = 0; level < 30; ++level) {
            const QByteArray name = QFile::encodeName(component);
            if (mkdir(name.constData(), 0755) != 0 || chdir(name.constData()) != 0) {
                return "mkdir failed";
            }
            deep += "/" + component;
        }
        const StartDirectory start = StartDirectory::Capture();
        if (start.Path() != deep) {
            return "captured «" + start.Path().toStdString() + "»";
        }
        if (QFile::encodeName(deep).size() <= 4096) {
            return "not deep enough";
        }
        const QString work = start.WorkFilePath("temp.st");
        std::string text;
        text += ErrorOf([&] {
            const WorkFileLock lock(work);
            SaveWorkFile(work, kHeldSchedule);
            if (ReadWorkScheduleFile(work)[0] != "1;;name;;01032008;10032008;") {
                throw core::FileError("read back wrong");
            }
            SaveFileSafely(start.WorkFilePath("plan.grf"), kHeldSchedule);
            if (ReadScheduleFile(start.WorkFilePath("plan.grf"))[0].empty()) {
                throw core::FileError("plan read back empty");
            }
        });
        // Seen from inside the folder itself, by bare names.
        text += "\n" + testsupport::FileBytes("temp.st") + Entries(".").join(",").toStdString();
        // Taken down from the inside, as the test folder's own removal stops at the path limit.
        unlink("temp.st");
        unlink("plan.grf");
        for (int level = 0; level < 30; ++level) {
            if (chdir("..") != 0 || rmdir(QFile::encodeName(component).constData()) != 0) {
                return "cleanup failed";
            }
        }
        return text;
    });
    EXPECT_EQ(report.text, std::string("<no error>\n") + kHeldSchedule + "plan.grf,temp.st");
}

}  // namespace
}  // namespace fileio
