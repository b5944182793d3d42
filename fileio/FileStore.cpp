#include "fileio/FileStore.h"

#include <algorithm>
#include <cerrno>
#include <random>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <QFile>
#include <QString>

#include "fileio/ErrnoReason.h"
#include "fileio/PathInFolder.h"
#include "fileio/UniqueFd.h"

namespace fileio {

namespace {

constexpr std::string_view kSaveFailed = "Не удалось сохранить файл";
constexpr std::string_view kOpenFailed = "Не удалось открыть файл";
constexpr std::string_view kReadFailed = "Не удалось прочитать файл";
constexpr char kSwapped[] = "файл подменили, пока он открывался";
constexpr char kForeignFile[] = "на его месте файл другого пользователя в общей папке";
constexpr char kNoFileSlots[] = "на диске не осталось места для новых файлов";

constexpr std::size_t kReadChunk = 1 << 20;
constexpr std::size_t kSmallestRead = 4096;
constexpr std::size_t kWriteChunk = 1 << 30;
constexpr int kMaxLinks = 40;
constexpr int kTempAttempts = 100;
constexpr int kTempRandomChars = 12;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any new file

// What a link at the file's name gets: followed (the user's own files), or never followed.
enum class AtLink { Follow, Avoid };

template <typename Call>
auto RetryOnInterrupt(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) result = call();
    return result;
}

core::ScheduleLines ReadLines(const QString& path, AtLink link) {
    const bool follow = link == AtLink::Follow;
    const PathInFolder file = PathInFolder::Open(path, kOpenFailed);
    struct stat named {};
    if (!follow) {
        if (::fstatat(file.FolderFd(), file.Name(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
            file.Fail(kOpenFailed, ErrnoReason(errno));
        }
        if (!S_ISREG(named.st_mode)) file.Fail(kOpenFailed, NotRegularReason(named.st_mode));
    }
    // Non-blocking, so that a pipe put at the name cannot hang the program before it is refused.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | (follow ? 0 : O_NOFOLLOW);
    UniqueFd fd(RetryOnInterrupt([&] { return ::openat(file.FolderFd(), file.Name(), flags); }));
    if (!fd.Valid()) file.Fail(kOpenFailed, ErrnoReason(errno));
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0) file.Fail(kOpenFailed, ErrnoReason(errno));
    if (!S_ISREG(opened.st_mode)) file.Fail(kOpenFailed, NotRegularReason(opened.st_mode));
    if (!follow && (opened.st_dev != named.st_dev || opened.st_ino != named.st_ino)) {
        file.Fail(kOpenFailed, kSwapped);
    }

    core::ScheduleLineReader reader;
    // One read more than the file's size sees its end; big files go in pieces.
    const auto wanted = static_cast<std::size_t>(opened.st_size) + 1;
    std::string chunk(std::clamp(wanted, kSmallestRead, kReadChunk), '\0');
    while (!reader.Done()) {
        const ssize_t got = RetryOnInterrupt([&] { return ::read(fd.Get(), chunk.data(), chunk.size()); });
        if (got < 0) file.Fail(kReadFailed, ErrnoReason(errno));
        if (got == 0) break;
        reader.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
    }
    return reader.TakeLines();
}

std::string ReadLinkAt(const PathInFolder& file) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t got = ::readlinkat(file.FolderFd(), file.Name(), target.data(), target.size());
        if (got < 0) file.Fail(kSaveFailed, ErrnoReason(errno));
        if (static_cast<std::size_t>(got) < target.size()) {
            target.resize(static_cast<std::size_t>(got));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

std::string TempName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name = ".save-";
    for (int i = 0; i < kTempRandomChars; ++i) name += kLetters[random() % (sizeof kLetters - 1)];
    return name + ".tmp";
}

// The temporary file of one save; removed again unless it took the final name.
class TempFile {
public:
    explicit TempFile(const PathInFolder& file) : file_(file) {
        for (int attempt = 0; attempt < kTempAttempts && !fd_.Valid(); ++attempt) {
            name_ = TempName();
            // O_EXCL and O_NOFOLLOW: never a file or link that someone else put there.
            fd_ = UniqueFd(RetryOnInterrupt([&] {
                return ::openat(file_.FolderFd(), name_.c_str(),
                                O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, kNewFileMode);
            }));
            if (!fd_.Valid() && errno != EEXIST) break;
        }
        if (!fd_.Valid()) file_.Fail(kSaveFailed, CreateReason(errno));
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (!renamed_) ::unlinkat(file_.FolderFd(), name_.c_str(), 0);
    }

    void Write(std::string_view bytes) {
        while (!bytes.empty()) {
            const std::size_t piece = std::min(bytes.size(), kWriteChunk);
            const ssize_t wrote = RetryOnInterrupt([&] { return ::write(fd_.Get(), bytes.data(), piece); });
            if (wrote < 0) file_.Fail(kSaveFailed, ErrnoReason(errno));
            if (wrote == 0) file_.Fail(kSaveFailed, ErrnoReason(EIO));
            bytes.remove_prefix(static_cast<std::size_t>(wrote));
        }
        if (::fsync(fd_.Get()) != 0 && errno != EINVAL) file_.Fail(kSaveFailed, ErrnoReason(errno));
        if (const int error = fd_.Close(); error != 0) file_.Fail(kSaveFailed, ErrnoReason(error));
    }

    void KeepMode(mode_t mode) { ::fchmod(fd_.Get(), mode & 07777); }

    void Rename() {
        if (::renameat(file_.FolderFd(), name_.c_str(), file_.FolderFd(), file_.Name()) != 0) {
            file_.Fail(kSaveFailed, RenameReason(errno));
        }
        renamed_ = true;
    }

private:
    // A disk can have room for bytes but none for one more file.
    std::string CreateReason(int error) const {
        struct statvfs disk {};
        if (error == ENOSPC && ::fstatvfs(file_.FolderFd(), &disk) == 0 && disk.f_files != 0 && disk.f_favail == 0) {
            return kNoFileSlots;
        }
        return CreateInFolderReason(error, file_.FolderFd());
    }

    // In a folder with the sticky bit (like /tmp) only the owner may replace a file.
    std::string RenameReason(int error) const {
        struct stat folder {};
        struct stat named {};
        if ((error == EPERM || error == EACCES) && ::fstat(file_.FolderFd(), &folder) == 0 &&
            (folder.st_mode & S_ISVTX) != 0 &&
            ::fstatat(file_.FolderFd(), file_.Name(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_uid != ::geteuid() && folder.st_uid != ::geteuid()) {
            return kForeignFile;
        }
        return ErrnoReason(error);
    }

    const PathInFolder& file_;
    std::string name_;
    UniqueFd fd_;
    bool renamed_ = false;
};

void Save(const QString& path, std::string_view bytes, AtLink link) {
    PathInFolder file = PathInFolder::Open(path, kSaveFailed);
    struct stat old {};
    bool exists = false;
    for (int links = 0;; ++links) {
        exists = ::fstatat(file.FolderFd(), file.Name(), &old, AT_SYMLINK_NOFOLLOW) == 0;
        if (!exists && errno != ENOENT) file.Fail(kSaveFailed, ErrnoReason(errno));
        if (!exists || !S_ISLNK(old.st_mode) || link == AtLink::Avoid) break;
        if (links == kMaxLinks) file.Fail(kSaveFailed, ErrnoReason(ELOOP, FilePart::Folder));
        const std::string target = ReadLinkAt(file);
        const std::string next = !target.empty() && target.front() == '/' ? target : file.NativeFolder() + "/" + target;
        file = PathInFolder::OpenNative(next, path, kSaveFailed);
    }
    if (exists) {
        const bool replaceable = S_ISREG(old.st_mode) || (link == AtLink::Avoid && S_ISLNK(old.st_mode));
        if (!replaceable) file.Fail(kSaveFailed, NotRegularReason(old.st_mode));
        // The user's own file may be read-only on purpose; a save does not override that.
        if (link == AtLink::Follow && ::faccessat(file.FolderFd(), file.Name(), W_OK, AT_EACCESS) != 0) {
            file.Fail(kSaveFailed, ErrnoReason(errno));
        }
    }
    TempFile temp(file);
    if (exists && link == AtLink::Follow) temp.KeepMode(old.st_mode);
    temp.Write(bytes);
    temp.Rename();
}

}  // namespace

core::ScheduleLines ReadScheduleFile(const QString& path) { return ReadLines(path, AtLink::Follow); }

core::ScheduleLines ReadWorkScheduleFile(const QString& path) { return ReadLines(path, AtLink::Avoid); }

void SaveFileSafely(const QString& path, std::string_view bytes) { Save(path, bytes, AtLink::Follow); }

void SaveWorkFile(const QString& path, std::string_view bytes) { Save(path, bytes, AtLink::Avoid); }

}  // namespace fileio
