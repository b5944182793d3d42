#include "fileio/FileStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>
#include <QString>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/PathInFolder.h"
#include "fileio/UniqueFd.h"

namespace fileio {

namespace {

constexpr std::string_view kSaveFailed = "Не удалось сохранить файл";
constexpr std::string_view kOpenFailed = "Не удалось открыть файл";
constexpr std::string_view kReadFailed = "Не удалось прочитать файл";
constexpr char kForeignFile[] = "на его месте файл другого пользователя в общей папке";
constexpr char kNoFileSlots[] = "на диске не осталось места для новых файлов";
constexpr char kTooBig[] = "файл слишком большой (%1), а график не может занимать больше %2";
constexpr char kOldBytesKept[] = "прежнее содержимое файла сохранено в";
constexpr char kNulInLine[] =
    "в строке %1 нулевой байт (\\x00) — в тексте графика его не бывает, файл повреждён или это не график";

constexpr std::size_t kReadChunk = 1 << 20;
constexpr std::size_t kSmallestRead = 4096;
constexpr std::size_t kWriteChunk = 1 << 30;
constexpr int kTempAttempts = 100;
constexpr int kTempRandomChars = 12;
constexpr int kBackupRandomChars = 6;
constexpr mode_t kNewFileMode = 0666;  // less the umask, as for any new file
constexpr mode_t kBackupMode = 0600;   // until it is given the old file's group and mode
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kReadWriteBits = 0666;

// What a link at the file's name gets: followed (the user's own files), or never followed.
enum class AtLink { Follow, Avoid };

template <typename Call>
auto RetryOnInterrupt(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    return result;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// The kernel's protected-regular rule, kept whether or not fs.protected_regular is on: in a
// sticky folder that others may write to, another user's file is not written to, unless it
// belongs to the folder's owner. Such a file, planted at the name the user gives, would get the
// user's document (written into it, or carried over to its owner).
bool ForeignInSharedFolder(int folderFd, const struct stat& file) {
    struct stat folder {};
    if (::fstat(folderFd, &folder) != 0) {
        return true;
    }
    const bool shared = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & (S_IWOTH | S_IWGRP)) != 0;
    return shared && file.st_uid != ::geteuid() && file.st_uid != folder.st_uid;
}

std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// "2 ГБ", "70,5 МБ": how big a file is, in the units a user reads.
std::string SizeText(std::uint64_t bytes) {
    constexpr std::uint64_t kMb = 1 << 20;
    constexpr std::uint64_t kGb = kMb << 10;
    const bool gigabytes = bytes >= kGb;
    const std::uint64_t unit = gigabytes ? kGb : kMb;
    const std::uint64_t tenths = (bytes * 10 + unit / 2) / unit;
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += "," + std::to_string(tenths % 10);
    }
    return text + (gigabytes ? " ГБ" : " МБ");
}

std::string TooBigReason(std::uint64_t fileSize) {
    return QString::fromUtf8(kTooBig)
        .arg(QString::fromStdString(SizeText(fileSize)), QString::fromStdString(SizeText(core::kMaxHeldBytes)))
        .toStdString();
}

core::ScheduleLines ReadLines(const QString& path, AtLink link) {
    const bool follow = link == AtLink::Follow;
    const PathInFolder file = follow ? PathInFolder::Resolve(path, kOpenFailed) : PathInFolder::Open(path, kOpenFailed);
    struct stat named {};
    if (::fstatat(file.FolderFd(), file.Name(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
        file.Fail(kOpenFailed, ErrnoReason(errno));
    }
    // A link the walk followed is gone by now: the name holds the file itself. A link here is
    // one never to be followed, or one put in while the file was being opened.
    if (!S_ISREG(named.st_mode)) {
        file.Fail(kOpenFailed, follow && S_ISLNK(named.st_mode) ? kReasonSwapped : NotRegularReason(named.st_mode));
    }
    // Non-blocking, so that a pipe put at the name cannot hang the program before it is refused.
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    UniqueFd fd(RetryOnInterrupt([&] { return ::openat(file.FolderFd(), file.Name(), flags); }));
    if (!fd.Valid()) {
        file.Fail(kOpenFailed, ErrnoReason(errno));
    }
    struct stat opened {};
    if (::fstat(fd.Get(), &opened) != 0) {
        file.Fail(kOpenFailed, ErrnoReason(errno));
    }
    if (!S_ISREG(opened.st_mode)) {
        file.Fail(kOpenFailed, NotRegularReason(opened.st_mode));
    }
    if (!SameFile(opened, named)) {
        file.Fail(kOpenFailed, kReasonSwapped);
    }

    // One read more than the file's size sees its end; big files go in pieces.
    const auto wanted = static_cast<std::size_t>(opened.st_size) + 1;
    std::string chunk(std::clamp(wanted, kSmallestRead, kReadChunk), '\0');
    const auto feed = [&](core::ScheduleLineReader& reader) {
        for (off_t offset = 0; !reader.Done();) {
            const ssize_t got = RetryOnInterrupt([&] { return ::pread(fd.Get(), chunk.data(), chunk.size(), offset); });
            if (got < 0) {
                file.Fail(kReadFailed, ErrnoReason(errno));
            }
            if (got == 0) {
                break;
            }
            reader.Feed(std::string_view(chunk.data(), static_cast<std::size_t>(got)));
            offset += got;
        }
        if (reader.TooLong()) {
            struct stat now {};
            const auto size = ::fstat(fd.Get(), &now) == 0 ? now.st_size : opened.st_size;
            file.Fail(kReadFailed, TooBigReason(static_cast<std::uint64_t>(size)));
        }
    };
    core::ScheduleLineReader reader;
    // A file of more than a piece is measured first and its lines then taken each in one piece:
    // growing lines of megabytes piece by piece would take several times their memory, and a
    // file too long is refused without holding any of it.
    if (wanted > chunk.size()) {
        core::ScheduleLineReader measure(core::kMaxHeldBytes, core::ScheduleLineReader::Keep::SizesOnly);
        feed(measure);
        reader.Reserve(measure.Sizes());
    }
    feed(reader);
    core::ScheduleLines lines = reader.TakeLines();
    // No text holds a NUL: such a name would be shown cut in one place and whole in another.
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (lines[line].find('\0') != std::string::npos) {
            file.Fail(kReadFailed, QString::fromUtf8(kNulInLine).arg(line + 1).toStdString());
        }
    }
    return lines;
}

std::string RandomName(std::string_view prefix, int letters, std::string_view suffix) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name(prefix);
    for (int i = 0; i < letters; ++i) {
        name += kLetters[random() % (sizeof kLetters - 1)];
    }
    return name + std::string(suffix);
}

std::string TempName() { return RandomName(".save-", kTempRandomChars, ".tmp"); }

void WriteAllAt(const PathInFolder& file, int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const std::size_t piece = std::min(bytes.size(), kWriteChunk);
        const ssize_t wrote = RetryOnInterrupt([&] { return ::pwrite(fd, bytes.data(), piece, offset); });
        if (wrote < 0) {
            file.Fail(kSaveFailed, ErrnoReason(errno));
        }
        if (wrote == 0) {
            file.Fail(kSaveFailed, ErrnoReason(EIO));
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
        offset += wrote;
    }
}

void Sync(const PathInFolder& file, int fd) {
    if (::fsync(fd) != 0 && errno != EINVAL) {
        file.Fail(kSaveFailed, ErrnoReason(errno));
    }
}

// Copies `size` bytes from the start of `from` to the start of `to`; errno on failure.
bool CopyBytes(int from, int to, std::uint64_t size) {
    std::string buffer(static_cast<std::size_t>(std::min<std::uint64_t>(size, kReadChunk)) + 1, '\0');
    std::uint64_t done = 0;
    while (done < size) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, buffer.size()));
        const auto offset = static_cast<off_t>(done);
        const ssize_t got = RetryOnInterrupt([&] { return ::pread(from, buffer.data(), want, offset); });
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            errno = EIO;  // the file grew shorter meanwhile
            return false;
        }
        for (std::size_t put = 0; put < static_cast<std::size_t>(got);) {
            const ssize_t wrote = RetryOnInterrupt([&] {
                return ::pwrite(to, buffer.data() + put, static_cast<std::size_t>(got) - put,
                                offset + static_cast<off_t>(put));
            });
            if (wrote <= 0) {
                if (wrote == 0) {
                    errno = EIO;
                }
                return false;
            }
            put += static_cast<std::size_t>(wrote);
        }
        done += static_cast<std::uint64_t>(got);
    }
    return true;
}

// The temporary file of one save: unnamed (O_TMPFILE) where the file system allows it, so that a
// save killed half-way leaves nothing behind; otherwise a hidden name of its own, removed again
// unless it took the final name.
class TempFile {
public:
    TempFile(const PathInFolder& file, mode_t mode) : file_(file) {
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
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() {
        if (!name_.empty()) {
            ::unlinkat(file_.FolderFd(), name_.c_str(), 0);
        }
    }

    int Fd() const { return fd_.Get(); }

    // Writes every byte and has them on the disk.
    void Write(std::string_view bytes) {
        WriteAllAt(file_, fd_.Get(), bytes, 0);
        Sync(file_, fd_.Get());
    }

    // Puts the file at the file's own name, replacing what stands there.
    void Replace() {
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

    // Puts the file at the file's own name where nothing stands yet; a file that has appeared
    // there meanwhile is replaced.
    void PutNew() {
        if (name_.empty() && Link(file_.Name())) {
            return;
        }
        if (name_.empty() && errno != EEXIST) {
            file_.Fail(kSaveFailed, CreateReason(errno));
        }
        Replace();
    }

    // Gives the (unnamed) file the name `name` beside the file, for a copy that must outlive this
    // process. False with errno set when it cannot.
    bool KeepAs(const std::string& name) {
        if (name_.empty()) {
            return Link(name.c_str());
        }
        if (::renameat(file_.FolderFd(), name_.c_str(), file_.FolderFd(), name.c_str()) != 0) {
            return false;
        }
        name_.clear();
        return true;
    }

private:
    bool Link(const char* name) const {
        if (::linkat(AT_FDCWD, ProcPath(fd_.Get()).c_str(), file_.FolderFd(), name, AT_SYMLINK_FOLLOW) == 0) {
            return true;
        }
        // Without /proc, linking the handle itself needs a privilege some users have.
        return errno == ENOENT && ::linkat(fd_.Get(), "", file_.FolderFd(), name, AT_EMPTY_PATH) == 0;
    }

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
    std::string name_;  // empty while the file has no name
    UniqueFd fd_;
};

// The names of a file's extended attributes (ACLs among them), read through `path` or, without
// /proc, through `fd`; nullopt when they cannot be read.
std::optional<std::vector<std::string>> AttributeNames(const std::string& path, int fd) {
    for (;;) {
        ssize_t size = ::listxattr(path.c_str(), nullptr, 0);
        if (size < 0 && errno == ENOENT) {
            size = ::flistxattr(fd, nullptr, 0);
        }
        if (size < 0) {
            if (errno == ENOTSUP) {
                return std::vector<std::string>{};
            }
            return std::nullopt;
        }
        std::string list(static_cast<std::size_t>(size), '\0');
        ssize_t got = ::listxattr(path.c_str(), list.data(), list.size());
        if (got < 0 && errno == ENOENT) {
            got = ::flistxattr(fd, list.data(), list.size());
        }
        if (got < 0 && errno == ERANGE) {
            continue;  // grew meanwhile
        }
        if (got < 0) {
            return std::nullopt;
        }
        std::vector<std::string> names;
        for (std::size_t begin = 0; begin < static_cast<std::size_t>(got);) {
            const std::size_t end = list.find('\0', begin);
            names.push_back(list.substr(begin, end - begin));
            begin = end + 1;
        }
        return names;
    }
}

std::optional<std::string> AttributeValue(const std::string& path, int fd, const std::string& name) {
    for (;;) {
        ssize_t size = ::getxattr(path.c_str(), name.c_str(), nullptr, 0);
        if (size < 0 && errno == ENOENT) {
            size = ::fgetxattr(fd, name.c_str(), nullptr, 0);
        }
        if (size < 0) {
            return std::nullopt;
        }
        std::string value(static_cast<std::size_t>(size), '\0');
        ssize_t got = ::getxattr(path.c_str(), name.c_str(), value.data(), value.size());
        if (got < 0 && errno == ENOENT) {
            got = ::fgetxattr(fd, name.c_str(), value.data(), value.size());
        }
        if (got < 0 && errno == ERANGE) {
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        value.resize(static_cast<std::size_t>(got));
        return value;
    }
}

// Gives the new file `to` every extended attribute of `from` (the ACL is one) and no other: a
// default ACL of the folder that the new file took on is taken off again.
bool CopyAttributes(int from, int to) {
    const auto names = AttributeNames(ProcPath(from), from);
    const auto present = AttributeNames(ProcPath(to), to);
    if (!names || !present) {
        return false;
    }
    for (const std::string& name : *names) {
        const auto value = AttributeValue(ProcPath(from), from, name);
        if (!value || ::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0) {
            return false;
        }
    }
    for (const std::string& name : *present) {
        if (std::find(names->begin(), names->end(), name) == names->end() && ::fremovexattr(to, name.c_str()) != 0) {
            return false;
        }
    }
    return true;
}

// The owner, group and permission bits of `old` on `fd`, as far as this user may set them.
void SetOwnerAndMode(int fd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) == 0 && (now.st_uid != old.st_uid || now.st_gid != old.st_gid)) {
        // Only root may give a file away; a member of the old group may set the group.
        if (::fchown(fd, now.st_uid == old.st_uid ? static_cast<uid_t>(-1) : old.st_uid, old.st_gid) != 0) {
            ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
        }
    }
    ::fchmod(fd, old.st_mode & kPermissionBits);
}

bool Carries(int fd, const struct stat& old) {
    struct stat now {};
    return ::fstat(fd, &now) == 0 && now.st_uid == old.st_uid && now.st_gid == old.st_gid &&
           (now.st_mode & kPermissionBits) == (old.st_mode & kPermissionBits);
}

// Makes a new file what the old one was: owner, group, mode, extended attributes. False when
// this user cannot (another owner's file, a group the user is not in).
bool TakeOver(int fd, int oldFd, const struct stat& old) {
    SetOwnerAndMode(fd, old);
    return Carries(fd, old) && CopyAttributes(oldFd, fd) && Carries(fd, old);
}

// The real path of an open folder, for a message.
QString FolderPathOf(int folderFd) {
    std::string path(PATH_MAX, '\0');
    const ssize_t got = ::readlink(ProcPath(folderFd).c_str(), path.data(), path.size());
    if (got <= 0) {
        return {};
    }
    path.resize(static_cast<std::size_t>(got));
    return QFile::decodeName(QByteArray::fromStdString(path));
}

// A whole copy of the old file beside it, under a name of its own, for as long as the file is
// rewritten in place: a save that fails or is killed half-way still leaves the old bytes.
class Backup {
public:
    Backup(const PathInFolder& file, int oldFd, const struct stat& old) : file_(file), temp_(file, kBackupMode) {
        if (!CopyBytes(oldFd, temp_.Fd(), static_cast<std::uint64_t>(old.st_size))) {
            file_.Fail(kSaveFailed, ErrnoReason(errno));
        }
        Sync(file_, temp_.Fd());
        // Whoever could read the file can read its copy.
        ::fchown(temp_.Fd(), static_cast<uid_t>(-1), old.st_gid);
        ::fchmod(temp_.Fd(), old.st_mode & kReadWriteBits);
        for (int attempt = 0; attempt < kTempAttempts && name_.empty(); ++attempt) {
            // Named after the file where the name allows, so that the user finds it.
            std::string name = std::string(file_.Name()) + RandomName(".old-", kBackupRandomChars, "");
            if (name.size() > NAME_MAX) {
                name = RandomName(".save-", kTempRandomChars, ".old");
            }
            if (temp_.KeepAs(name)) {
                name_ = name;
            } else if (errno != EEXIST) {
                file_.Fail(kSaveFailed, ErrnoReason(errno, FilePart::Folder));
            }
        }
        if (name_.empty()) {
            file_.Fail(kSaveFailed, ErrnoReason(EEXIST, FilePart::Folder));
        }
        size_ = static_cast<std::uint64_t>(old.st_size);
    }
    Backup(const Backup&) = delete;
    Backup& operator=(const Backup&) = delete;
    ~Backup() {
        if (!keep_) {
            ::unlinkat(file_.FolderFd(), name_.c_str(), 0);
        }
    }

    // Writes the old bytes back over the file; false when even that fails, and the copy stays.
    bool RestoreInto(int fd) {
        if (CopyBytes(temp_.Fd(), fd, size_) && ::ftruncate(fd, static_cast<off_t>(size_)) == 0 &&
            (::fsync(fd) == 0 || errno == EINVAL)) {
            return true;
        }
        keep_ = true;
        return false;
    }

    QString Shown() const {
        return FolderPathOf(file_.FolderFd()) + QLatin1Char('/') + QFile::decodeName(QByteArray::fromStdString(name_));
    }

private:
    const PathInFolder& file_;
    TempFile temp_;
    std::string name_;
    std::uint64_t size_ = 0;
    bool keep_ = false;
};

// Where a new file cannot be what the old one was (another owner's file in a shared folder, a
// file with more than one name), the old file itself takes the new bytes.
void RewriteInPlace(const PathInFolder& file, int oldFd, bool readable, const struct stat& old,
                    std::string_view bytes) {
    const int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    UniqueFd out(RetryOnInterrupt([&] { return ::openat(file.FolderFd(), file.Name(), flags); }));
    if (!out.Valid()) {
        file.Fail(kSaveFailed, ErrnoReason(errno));
    }
    struct stat opened {};
    if (::fstat(out.Get(), &opened) != 0 || !SameFile(opened, old)) {
        file.Fail(kSaveFailed, kReasonSwapped);
    }
    if (!readable) {
        file.Fail(kSaveFailed, ErrnoReason(EACCES));  // no copy can be kept of what cannot be read
    }
    Backup backup(file, oldFd, old);
    try {
        WriteAllAt(file, out.Get(), bytes, 0);
        if (::ftruncate(out.Get(), static_cast<off_t>(bytes.size())) != 0) {
            file.Fail(kSaveFailed, ErrnoReason(errno));
        }
        Sync(file, out.Get());
    } catch (const core::FileError& error) {
        if (backup.RestoreInto(out.Get())) {
            throw;
        }
        throw core::FileError(std::string(error.what()) + "; " + kOldBytesKept + " " + QuotedPath(backup.Shown()));
    }
}

void SaveUserFile(const QString& path, std::string_view bytes) {
    const PathInFolder file = PathInFolder::Resolve(path, kSaveFailed);
    struct stat old {};
    if (::fstatat(file.FolderFd(), file.Name(), &old, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT) {
            file.Fail(kSaveFailed, ErrnoReason(errno));
        }
        TempFile temp(file, kNewFileMode);
        temp.Write(bytes);
        temp.PutNew();
        return;
    }
    if (S_ISLNK(old.st_mode)) {
        file.Fail(kSaveFailed, kReasonSwapped);
    }
    if (!S_ISREG(old.st_mode)) {
        file.Fail(kSaveFailed, NotRegularReason(old.st_mode));
    }
    if (ForeignInSharedFolder(file.FolderFd(), old)) {
        file.Fail(kSaveFailed, kForeignFile);
    }
    // The user's own file may be read-only on purpose; a save does not override that.
    if (::faccessat(file.FolderFd(), file.Name(), W_OK, AT_EACCESS) != 0) {
        file.Fail(kSaveFailed, ErrnoReason(errno));
    }
    const int flags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW;
    UniqueFd current(RetryOnInterrupt([&] { return ::openat(file.FolderFd(), file.Name(), flags); }));
    const bool readable = current.Valid();
    if (!readable && errno == EACCES) {
        current = UniqueFd(
            RetryOnInterrupt([&] { return ::openat(file.FolderFd(), file.Name(), O_PATH | O_NOFOLLOW | O_CLOEXEC); }));
    }
    if (!current.Valid()) {
        file.Fail(kSaveFailed, ErrnoReason(errno));
    }
    struct stat opened {};
    if (::fstat(current.Get(), &opened) != 0 || !SameFile(opened, old)) {
        file.Fail(kSaveFailed, kReasonSwapped);
    }

    // A file of one name that this user can make anew in every respect is replaced whole.
    if (old.st_nlink == 1) {
        TempFile temp(file, kNewFileMode);
        if (TakeOver(temp.Fd(), current.Get(), old)) {
            temp.Write(bytes);
            // Writing takes the set-user and set-group bits off; they go back on.
            ::fchmod(temp.Fd(), old.st_mode & kPermissionBits);
            if (Carries(temp.Fd(), old)) {
                temp.Replace();
                return;
            }
        }
    }
    RewriteInPlace(file, current.Get(), readable, old, bytes);
}

void SaveWorkFileAt(const QString& path, std::string_view bytes) {
    const PathInFolder file = PathInFolder::Open(path, kSaveFailed);
    struct stat old {};
    if (::fstatat(file.FolderFd(), file.Name(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
            file.Fail(kSaveFailed, NotRegularReason(old.st_mode));
        }
    } else if (errno != ENOENT) {
        file.Fail(kSaveFailed, ErrnoReason(errno));
    }
    TempFile temp(file, kNewFileMode);
    temp.Write(bytes);
    temp.Replace();
}

}  // namespace

core::ScheduleLines ReadScheduleFile(const QString& path) { return ReadLines(path, AtLink::Follow); }

core::ScheduleLines ReadWorkScheduleFile(const QString& path) { return ReadLines(path, AtLink::Avoid); }

void SaveFileSafely(const QString& path, std::string_view bytes) { SaveUserFile(path, bytes); }

void SaveWorkFile(const QString& path, std::string_view bytes) { SaveWorkFileAt(path, bytes); }

}  // namespace fileio
