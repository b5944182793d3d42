// Every failed save names the file and the reason the system gave, each made real here:
// the old file stays byte for byte and no temporary file is left behind.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <string>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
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

constexpr char kSaveFailed[] = "Не удалось сохранить файл";
constexpr char kOld[] = "1;;old schedule;\r\n";

using SaveFunction = void (*)(const QString&, std::string_view);

struct SaveKind {
    const char* name;
    SaveFunction save;
};
constexpr SaveKind kSaves[] = {{"SaveFileSafely", &SaveFileSafely}, {"SaveWorkFile", &SaveWorkFile}};

using fileiotest::Native;

class SaveErrorTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

// Cases that any user can make real. Each names the file that is saved and the reason.
struct PlainCase {
    const char* name;
    std::function<QString(const QString& dir)> prepare;  // returns the path to save
    const char* reason;
};

TEST_F(SaveErrorTest, EachReasonAnyUserCanMeet) {
    const PlainCase cases[] = {
        {"missing folder", [](const QString& dir) { return dir + "/missing/s.grf"; }, "папка не найдена"},
        // The folder is there but makes no new files: the kernel answers "no such file" to the
        // name and "not supported" to the file itself.
        {"a folder that takes no new files", [](const QString&) { return QStringLiteral("/proc/s.grf"); },
         "операция не поддерживается"},
        {"no name at all", [](const QString&) { return QString(); }, "не задано имя файла"},
        {"a file where a folder should be",
         [](const QString& dir) {
             WriteBytes(dir + "/plain", kOld);
             return dir + "/plain/s.grf";
         },
         "часть пути — файл, а не папка"},
        {"a folder at the name",
         [](const QString& dir) {
             EXPECT_TRUE(QDir(dir).mkpath("taken"));
             WriteBytes(dir + "/taken/inside", kOld);
             return dir + "/taken";
         },
         "на этом месте папка"},
        // 128 Cyrillic letters are 256 bytes: one more than a name may have.
        {"a name of 256 bytes", [](const QString& dir) { return dir + "/" + QString(128, QChar(0x044F)); },
         "слишком длинное имя файла"},
        {"a folder name of 256 bytes", [](const QString& dir) { return dir + "/" + QString(256, 'd') + "/s.grf"; },
         "слишком длинное имя папки"},
    };
    for (const SaveKind& kind : kSaves) {
        for (const PlainCase& c : cases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            QTemporaryDir dir;
            ASSERT_TRUE(dir.isValid());
            const QString path = c.prepare(dir.path());
            const QStringList before = Entries(dir.path());
            EXPECT_EQ(ErrorOf([&] { kind.save(path, "new"); }), FileMessage(kSaveFailed, path, c.reason));
            EXPECT_EQ(Entries(dir.path()), before);
            if (QFileInfo(path).isDir()) {
                EXPECT_EQ(FileBytes(path + "/inside"), kOld);
            }
        }
    }
}

// The temporary name is short, so a name of the longest length the system takes still saves.
TEST_F(SaveErrorTest, TheLongestNameStillSaves) {
    const QString name = QString(127, QChar(0x044F)) + "s";  // 255 bytes
    ASSERT_EQ(Native(name).size(), 255);
    for (const SaveKind& kind : kSaves) {
        SCOPED_TRACE(kind.name);
        kind.save(Path(name), kind.name);
        EXPECT_EQ(FileBytes(Path(name)), kind.name);
        EXPECT_EQ(Entries(dir_.path()), QStringList{name});
    }
}

// A real short write: the file size limit stops the save half-way, in a child process.
TEST_F(SaveErrorTest, ShortWriteNamesTheSizeLimit) {
    constexpr rlim_t kLimit = 16 * 1024;
    for (const SaveKind& kind : kSaves) {
        SCOPED_TRACE(kind.name);
        const QString path = Path("limited.grf");
        WriteBytes(path, kOld);
        const fileiotest::ChildReport report = fileiotest::RunInChild([&]() -> std::string {
            std::signal(SIGXFSZ, SIG_IGN);
            const rlimit limit{kLimit, kLimit};
            if (setrlimit(RLIMIT_FSIZE, &limit) != 0) {
                return fileiotest::Skip("setrlimit failed");
            }
            return ErrorOf([&] { kind.save(path, std::string(3 * kLimit + 7, 'n')); });
        });
        if (!report.skipped.empty()) {
            GTEST_SKIP() << report.skipped;
        }
        EXPECT_EQ(report.text, FileMessage(kSaveFailed, path, "файл больше, чем позволяет система"));
        EXPECT_EQ(FileBytes(path), kOld);
        EXPECT_EQ(Entries(dir_.path()), QStringList{"limited.grf"});
    }
}

// A small file system of its own, mounted in a child's private mount namespace: full, out of
// room for files, read-only. Skipped where the machine allows no such mount.
struct MountCase {
    const char* name;
    const char* options;
    bool readOnly;
    std::size_t bytes;
    const char* reason;
};

TEST_F(SaveErrorTest, DiskFullOutOfFilesAndReadOnly) {
    const MountCase cases[] = {
        {"disk full", "size=64k", false, 1 << 20, "нет места на диске"},
        {"no room for one more file", "nr_inodes=2", false, 10, "на диске не осталось места для новых файлов"},
        {"read-only file system", "size=64k", true, 10, "файловая система доступна только для чтения"},
    };
    const QString mountPoint = Path("mnt");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("mnt"));
    const QString path = mountPoint + "/plan.grf";
    for (const MountCase& c : cases) {
        SCOPED_TRACE(c.name);
        const fileiotest::ChildReport report = fileiotest::RunInChild([&]() -> std::string {
            if (std::string why = fileiotest::EnterPrivateMounts(); !why.empty()) {
                return fileiotest::Skip(why);
            }
            if (std::string why = fileiotest::MountTmpfs(mountPoint, c.options); !why.empty()) {
                return fileiotest::Skip(why);
            }
            WriteBytes(path, kOld);
            if (c.readOnly && mount(nullptr, Native(mountPoint).constData(), nullptr,
                                    MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0) {
                return fileiotest::Skip("remount read-only failed");
            }
            std::string text;
            for (const SaveKind& kind : kSaves) {
                text += ErrorOf([&] { kind.save(path, std::string(c.bytes, 'n')); }) + "\n";
            }
            return text + FileBytes(path) + Entries(mountPoint).join(",").toStdString();
        });
        if (!report.skipped.empty()) {
            GTEST_SKIP() << report.skipped;
        }
        const std::string message = FileMessage(kSaveFailed, path, c.reason);
        EXPECT_EQ(report.text, message + "\n" + message + "\n" + kOld + "plan.grf");
    }
}

// Permissions, as a user without privileges (root's children become "nobody").
TEST_F(SaveErrorTest, NoPermission) {
    ASSERT_EQ(chmod(Native(dir_.path()).constData(), 0755), 0);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("closed"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("open"));
    ASSERT_EQ(chmod(Native(Path("closed")).constData(), 0555), 0);
    ASSERT_EQ(chmod(Native(Path("open")).constData(), 0777), 0);
    WriteBytes(Path("open/read-only.grf"), kOld);
    ASSERT_EQ(chmod(Native(Path("open/read-only.grf")).constData(), 0444), 0);
    WriteBytes(Path("open/unreadable.grf"), kOld);
    ASSERT_EQ(chmod(Native(Path("open/unreadable.grf")).constData(), 0), 0);

    const fileiotest::ChildReport report = fileiotest::RunInChild([&]() -> std::string {
        if (std::string why = fileiotest::BecomeNobody(); !why.empty()) {
            return fileiotest::Skip(why);
        }
        // One after another: the last call replaces the read-only file the third one meets.
        std::string text = ErrorOf([&] { SaveWorkFile(Path("closed/temp.st"), "x"); }) + "\n";
        text += ErrorOf([&] { SaveFileSafely(Path("closed/new.grf"), "x"); }) + "\n";
        text += ErrorOf([&] { SaveFileSafely(Path("open/read-only.grf"), "x"); }) + "\n";
        text += ErrorOf([&] { ReadScheduleFile(Path("open/unreadable.grf")); }) + "\n";
        // The program's own work file in the user's own folder is replaced, read-only or not.
        return text + ErrorOf([&] { SaveWorkFile(Path("open/read-only.grf"), "work"); });
    });
    if (!report.skipped.empty()) {
        GTEST_SKIP() << report.skipped;
    }
    EXPECT_EQ(report.text,
              FileMessage(kSaveFailed, Path("closed/temp.st"), "нет прав доступа к папке") + "\n" +
                  FileMessage(kSaveFailed, Path("closed/new.grf"), "нет прав доступа к папке") + "\n" +
                  FileMessage(kSaveFailed, Path("open/read-only.grf"), "нет прав доступа к файлу") + "\n" +
                  FileMessage("Не удалось открыть файл", Path("open/unreadable.grf"), "нет прав доступа к файлу") +
                  "\n<no error>");
    EXPECT_EQ(FileBytes(Path("open/read-only.grf")), "work");
    EXPECT_EQ(Entries(Path("closed")), QStringList{});
    EXPECT_EQ(Entries(Path("open")), (QStringList{"read-only.grf", "unreadable.grf"}));
}

// An immutable file (chattr +i) cannot be replaced by anyone; needs the privilege to mark it.
TEST_F(SaveErrorTest, ProtectedFile) {
    const QString path = Path("immutable.grf");
    WriteBytes(path, kOld);
    struct Immutable {
        explicit Immutable(const QByteArray& path) : fd(open(path.constData(), O_RDONLY | O_CLOEXEC)) {}
        bool Set(int flags) { return fd >= 0 && ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0; }
        ~Immutable() {
            Set(0);
            close(fd);
        }
        int fd;
    } file(Native(path));
    if (!file.Set(FS_IMMUTABLE_FL)) {
        GTEST_SKIP() << "this machine does not allow marking a file immutable";
    }
    for (const SaveKind& kind : kSaves) {
        SCOPED_TRACE(kind.name);
        EXPECT_EQ(ErrorOf([&] { kind.save(path, "new"); }),
                  FileMessage(kSaveFailed, path, "файл защищён от изменения"));
    }
    EXPECT_EQ(FileBytes(path), kOld);
    EXPECT_EQ(Entries(dir_.path()), QStringList{"immutable.grf"});
}

}  // namespace
}  // namespace fileio
