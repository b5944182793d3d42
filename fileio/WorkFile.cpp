/*
 * Saves a work file at the path asked for, or under the same name in a per-user folder when a
 * foreign owner or a busy lock is in the way. Both writers look at ownership first, try the write,
 * and look again if it fails, because the name can change hands in between; a failure with no
 * foreign file behind it is rethrown. They share one mutex-guarded set of names already reported.
 */
#include "fileio/WorkFile.h"

#include <cerrno>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/FileStore.h"
#include "fileio/PathInFolder.h"

namespace fileio {

namespace {

constexpr char kPrivateFolderName[] = "vacation-planner";
constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kOthersBits = 077;
constexpr std::string_view kLookFailed = "Не удалось сохранить файл";

constexpr char kNotTheirs[] =
    "Файл %1 в папке запуска принадлежит другому пользователю, поэтому рабочий файл программа пишет в свою папку: %2";
constexpr char kLockHeld[] =
    "Файл %1 в папке запуска долго занят другой копией программы или другим пользователем, поэтому рабочий файл "
    "программа пишет в свою папку: %2";
constexpr char kNoPrivateFolder[] = "Не удалось найти собственную папку пользователя для рабочих файлов";
constexpr char kNotPrivate[] = "папка %1 доступна не только пользователю";

// The start folder's names already told of, so that each is told once.
QSet<QString>& Told() {
    static QSet<QString> told;
    return told;
}
std::mutex& ToldMutex() {
    static std::mutex mutex;
    return mutex;
}

QString Shown(const QString& path) { return QString::fromStdString(QuotedPath(QFileInfo(path).absoluteFilePath())); }

// The notice about `squatted`, the first time only.
QString NoticeOnce(const char* text, const QString& squatted, const QString& used) {
    // The key is the path without the wording, so a lock first reported as busy is not reported
    // again as foreign.
    const QString key = QFileInfo(squatted).absoluteFilePath();
    // Held over both the look-up and the insert, so two threads cannot both report one name.
    const std::lock_guard lock(ToldMutex());
    if (Told().contains(key)) {
        return {};
    }
    Told().insert(key);
    // Both values go into one arg call: in a chain, a "%2" inside the first path would be replaced
    // too.
    return QString::fromUtf8(text).arg(Shown(squatted), Shown(used));
}

// Whether something that belongs to another user stands at `path` (not followed).
bool Foreign(const QString& path) {
    try {
        const PathInFolder file = PathInFolder::Open(path, kLookFailed);
        struct stat named {};
        // A missing name makes fstatat fail and counts as not foreign; a link is judged by its own
        // owner, not its target's.
        return ::fstatat(file.FolderFd(), file.Name(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_uid != ::geteuid();
    } catch (const core::FileError&) {
        return false;  // writing there will say why
    }
}

// A folder of this user's alone: a real folder (no link), theirs, closed to everybody else.
void CheckPrivate(const QString& folder) {
    struct stat info {};
    // With lstat a link to a folder fails the folder test below; stat would test its target
    // instead.
    if (::lstat(QFile::encodeName(folder).constData(), &info) != 0) {
        throw core::FileError(std::string(kNoPrivateFolder) + " " + QuotedPath(folder) + ": " +
                              ErrnoReason(errno, FilePart::Folder));
    }
    // A single permission bit for group or others is enough to refuse: 0750 & 077 leaves 050,
    // while 0700 leaves 0.
    if (!S_ISDIR(info.st_mode) || info.st_uid != ::geteuid() || (info.st_mode & kOthersBits) != 0) {
        throw core::FileError(std::string(kNoPrivateFolder) + ": " +
                              QString::fromUtf8(kNotPrivate).arg(Shown(folder)).toStdString());
    }
}

// Only the last name is kept, so /a/temp.st and /b/temp.st share one private file.
QString PrivatePath(const QString& path) { return PrivateWorkFolder() + QLatin1Char('/') + QFileInfo(path).fileName(); }

}  // namespace

QString PrivateWorkFolder() {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty()) {
        throw core::FileError(kNoPrivateFolder);
    }
    CheckPrivate(runtime);
    const QString folder = runtime + QLatin1Char('/') + QLatin1String(kPrivateFolderName);
    // EEXIST is the normal case after the first run; the check that follows decides whether what
    // stands there is acceptable.
    if (::mkdir(QFile::encodeName(folder).constData(), kPrivateFolderMode) != 0 && errno != EEXIST) {
        throw core::FileError(std::string(kNoPrivateFolder) + " " + QuotedPath(folder) + ": " +
                              ErrnoReason(errno, FilePart::Folder));
    }
    CheckPrivate(folder);
    return folder;
}

WorkFileOutcome WriteWorkFile(const QString& path, std::string_view bytes) {
    WorkFileOutcome outcome;
    if (!Foreign(path)) {
        try {
            SaveWorkFile(path, bytes);
            outcome.path = path;
            return outcome;
        } catch (const core::FileError&) {
            // Someone may have put a file there meanwhile; anything else is the error to show.
            if (!Foreign(path)) {
                throw;
            }
        }
    }
    outcome.path = PrivatePath(path);
    SaveWorkFile(outcome.path, bytes);
    // Asked for only after the save succeeded, so a save that throws does not use up the one
    // notice.
    outcome.notice = NoticeOnce(kNotTheirs, path, outcome.path);
    return outcome;
}

WorkFileOutcome RoundTripWorkFile(const QString& path, std::string_view bytes, std::chrono::milliseconds wait) {
    WorkFileOutcome outcome;
    const QString lockPath = WorkFileLock::LockFilePath(path);
    const char* why = nullptr;
    QString squatted;
    if (Foreign(path) || Foreign(lockPath)) {
        why = kNotTheirs;
        squatted = Foreign(path) ? path : lockPath;
    } else {
        try {
            const WorkFileLock lock(path, wait);
            outcome.lines = SaveAndReadBackWorkFile(path, bytes);
            outcome.path = path;
            return outcome;
        } catch (const WorkFileLock::Busy&) {
            // Busy derives from FileError, so its handler must come first; in the one below, a
            // busy lock on the user's own files would be rethrown.
            why = kLockHeld;
            squatted = lockPath;
        } catch (const core::FileError&) {
            if (!Foreign(path) && !Foreign(lockPath)) {
                throw;
            }
            why = kNotTheirs;
            squatted = Foreign(path) ? path : lockPath;
        }
    }
    outcome.path = PrivatePath(path);
    {
        // Copies from other start folders may use this same file, so it is locked too. The wait
        // starts afresh: with 2000 ms, two busy locks take about 4 seconds, and Busy from here
        // reaches the caller.
        const WorkFileLock lock(outcome.path, wait);
        outcome.lines = SaveAndReadBackWorkFile(outcome.path, bytes);
    }
    outcome.notice = NoticeOnce(why, squatted, outcome.path);
    return outcome;
}

}  // namespace fileio
