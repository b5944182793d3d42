#include "fileio/WorkFileLock.h"

#include <cerrno>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"

namespace fileio {

namespace {

constexpr char kLockSuffix[] = ".lock";
constexpr std::string_view kLockFailed = "Не удалось занять файл";
constexpr char kBusy[] = "занят другой копией программы";
constexpr std::chrono::milliseconds kPoll{2};

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The lock file, created when missing; nothing but a regular file is ever opened.
UniqueFd OpenLockFile(const PathInFolder& file) {
    struct stat named {};
    if (::fstatat(file.FolderFd(), file.Name(), &named, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(named.st_mode)) {
        file.Fail(kLockFailed, NotRegularReason(named.st_mode));
    }
    constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    constexpr mode_t kMode = 0666;  // less the umask
    int fd = ::openat(file.FolderFd(), file.Name(), kFlags | O_CREAT, kMode);
    // Another user's lock file in a shared folder may be opened, though not "created" again.
    if (fd < 0 && errno == EACCES) {
        fd = ::openat(file.FolderFd(), file.Name(), kFlags);
    }
    if (fd < 0) {
        file.Fail(kLockFailed, ErrnoReason(errno));  // a link: ELOOP
    }
    UniqueFd lock(fd);
    struct stat opened {};
    if (::fstat(lock.Get(), &opened) != 0) {
        file.Fail(kLockFailed, ErrnoReason(errno));
    }
    if (!S_ISREG(opened.st_mode)) {
        file.Fail(kLockFailed, NotRegularReason(opened.st_mode));
    }
    return lock;
}

}  // namespace

QString WorkFileLock::LockFilePath(const QString& workFilePath) { return workFilePath + QLatin1String(kLockSuffix); }

WorkFileLock::WorkFileLock(const QString& workFilePath, std::chrono::milliseconds wait)
    : file_(PathInFolder::Open(LockFilePath(workFilePath), kLockFailed)) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        UniqueFd lock = OpenLockFile(file_);
        if (::flock(lock.Get(), LOCK_EX | LOCK_NB) == 0) {
            // The copy before us removed the file as it let go: a lock on a removed file is none.
            struct stat held {};
            struct stat named {};
            if (::fstat(lock.Get(), &held) == 0 &&
                ::fstatat(file_.FolderFd(), file_.Name(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named)) {
                lock_ = std::move(lock);
                return;
            }
            continue;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            file_.Fail(kLockFailed, ErrnoReason(errno));
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            throw Busy("Файл " + QuotedPath(workFilePath) + " " + kBusy);
        }
        std::this_thread::sleep_for(kPoll);
    }
}

WorkFileLock::~WorkFileLock() {
    struct stat held {};
    struct stat named {};
    // Removed while still held, so a copy waiting on this file retries with a new one.
    if (::fstat(lock_.Get(), &held) == 0 &&
        ::fstatat(file_.FolderFd(), file_.Name(), &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named)) {
        ::unlinkat(file_.FolderFd(), file_.Name(), 0);
    }
    lock_.Close();
}

}  // namespace fileio
