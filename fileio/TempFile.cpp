/*
 * Writes new content to a separate file in the target's folder and gives it the target's name only
 * afterwards, so a failed write leaves the old file whole. An empty name_ means the file is
 * reachable only through fd_; a set name_ is a folder entry that the destructor still has to
 * remove. Write comes before Replace or PutNew, which publish whatever the file holds by then.
 */
#include "fileio/TempFile.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "fileio/ErrnoReason.h"
#include "fileio/FileCalls.h"
#include "fileio/PathInFolder.h"

namespace fileio {

namespace {

constexpr std::string_view kSaveFailed = "Не удалось сохранить файл";
constexpr char kNoFileSlots[] = "на диске не осталось места для новых файлов";
constexpr int kTempAttempts = 100;
constexpr int kTempRandomChars = 12;

std::string TempName() { return RandomName(".save-", kTempRandomChars, ".tmp"); }

}  // namespace

TempFile::TempFile(const PathInFolder& file, mode_t mode) : file_(file) {
    fd_ = UniqueFd(
        RetryOnInterrupt([&] { return ::openat(file_.FolderFd(), ".", O_TMPFILE | O_RDWR | O_CLOEXEC, mode); }));
    if (fd_.Valid()) {
        return;
    }
    // Older file systems know no unnamed files.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
        file_.Fail(kSaveFailed, CreateReason(errno));
    }
    for (int attempt = 0; attempt < kTempAttempts && !fd_.Valid(); ++attempt) {
        name_ = TempName();
        // O_EXCL and O_NOFOLLOW: never a file or link that someone else put there.
        fd_ = UniqueFd(RetryOnInterrupt([&] {
            return ::openat(file_.FolderFd(), name_.c_str(),
                            O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
        }));
        // EEXIST only means the random name is taken, so another is tried; any other error ends
        // the loop at once.
        if (!fd_.Valid() && errno != EEXIST) {
            break;
        }
    }
    if (!fd_.Valid()) {
        const int error = errno;
        name_.clear();
        file_.Fail(kSaveFailed, CreateReason(error));
    }
}

TempFile::~TempFile() {
    if (!name_.empty()) {
        ::unlinkat(file_.FolderFd(), name_.c_str(), 0);
    }
}

void TempFile::Write(std::string_view bytes) {
    WriteAllAt(file_, kSaveFailed, fd_.Get(), bytes, 0);
    // The bytes must reach the disk before the rename, or a crash could leave the final name on an
    // incomplete file.
    Sync(file_, kSaveFailed, fd_.Get());
}

void TempFile::Replace() {
    // linkat never replaces an existing name, so an unnamed file first gets a hidden one that
    // renameat can move. fd_ stays open on this path because Link works through it. A file that
    // already has a name is closed first, so a late write error is caught while the old file still
    // stands.
    if (name_.empty()) {
        // The new file's name is only the step between linking and renaming.
        for (int attempt = 0; attempt < kTempAttempts && name_.empty(); ++attempt) {
            const std::string name = TempName();
            if (Link(name.c_str())) {
                name_ = name;
            } else if (errno != EEXIST) {
                file_.Fail(kSaveFailed, CreateReason(errno));
            }
        }
        if (name_.empty()) {
            file_.Fail(kSaveFailed, CreateReason(EEXIST));
        }
    } else if (const int error = fd_.Close(); error != 0) {
        file_.Fail(kSaveFailed, ErrnoReason(error));
    }
    if (::renameat(file_.FolderFd(), name_.c_str(), file_.FolderFd(), file_.Name()) != 0) {
        file_.Fail(kSaveFailed, RenameReason(errno));
    }
    name_.clear();
}

void TempFile::PutNew() {
    if (name_.empty() && Link(file_.Name())) {
        return;
    }
    if (name_.empty() && errno != EEXIST) {
        file_.Fail(kSaveFailed, CreateReason(errno));
    }
    Replace();
}

// When `name` is taken, the link fails with EEXIST, while the rename replaces what stands there.
// After success name_ is empty either way, so the destructor leaves the kept file alone.
bool TempFile::KeepAs(const std::string& name) {
    if (name_.empty()) {
        return Link(name.c_str());
    }
    if (::renameat(file_.FolderFd(), name_.c_str(), file_.FolderFd(), name.c_str()) != 0) {
        return false;
    }
    name_.clear();
    return true;
}

// Callers read errno after a false result: EEXIST makes Replace try another name and PutNew fall
// back to Replace.
bool TempFile::Link(const char* name) const {
    if (::linkat(AT_FDCWD, ProcPath(fd_.Get()).c_str(), file_.FolderFd(), name, AT_SYMLINK_FOLLOW) == 0) {
        return true;
    }
    // Without /proc, linking the handle itself needs a privilege some users have.
    return errno == ENOENT && ::linkat(fd_.Get(), "", file_.FolderFd(), name, AT_EMPTY_PATH) == 0;
}

std::string TempFile::CreateReason(int error) const {
    struct statvfs disk {};
    // Some file systems report f_files as 0 because they have no fixed inode count; there f_favail
    // says nothing about a shortage.
    if (error == ENOSPC && ::fstatvfs(file_.FolderFd(), &disk) == 0 && disk.f_files != 0 && disk.f_favail == 0) {
        return kNoFileSlots;
    }
    return CreateInFolderReason(error, file_.FolderFd());
}

std::string TempFile::RenameReason(int error) const {
    struct stat folder {};
    struct stat named {};
    if ((error == EPERM || error == EACCES) && ::fstat(file_.FolderFd(), &folder) == 0 &&
        (folder.st_mode & S_ISVTX) != 0 &&
        ::fstatat(file_.FolderFd(), file_.Name(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_uid != ::geteuid() &&
        folder.st_uid != ::geteuid()) {
        return kReasonForeignFile;
    }
    return ErrnoReason(error);
}

}  // namespace fileio
