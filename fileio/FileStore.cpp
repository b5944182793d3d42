#include "fileio/FileStore.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/FileCalls.h"
#include "fileio/PathInFolder.h"
#include "fileio/SaveBackup.h"
#include "fileio/TempFile.h"
#include "fileio/UniqueFd.h"

namespace fileio {

namespace {

constexpr std::string_view kSaveFailed = "Не удалось сохранить файл";
constexpr std::string_view kOpenFailed = "Не удалось открыть файл";
constexpr std::string_view kReadFailed = "Не удалось прочитать файл";
constexpr char kTooBig[] = "файл слишком большой (%1), а график не может занимать больше %2";
constexpr char kOldBytesKept[] = "прежнее содержимое файла сохранено в";
constexpr char kNulInLine[] =
    "в строке %1 нулевой байт (\\x00) — в тексте графика его не бывает, файл повреждён или это не график";

constexpr std::size_t kReadChunk = 1 << 20;
constexpr std::size_t kSmallestRead = 4096;
// A rewrite in place goes in pieces, so that a save stopped half-way is a state the backup knows.
constexpr std::size_t kInPlacePiece = 1 << 16;
constexpr mode_t kNewFileMode = 0666;   // less the umask, as for any new file
constexpr mode_t kWorkFileMode = 0600;  // the user's own: nobody else reads or changes it
constexpr mode_t kPermissionBits = 07777;

// What a link at the file's name gets: followed (the user's own files), or never followed.
enum class AtLink { Follow, Avoid };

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

// The lines of the open file `fd` (`size` bytes when opened), read as ReadScheduleFile reads them.
core::ScheduleLines ReadLinesAt(const PathInFolder& file, int fd, off_t size) {
    // One read more than the file's size sees its end; big files go in pieces.
    const auto wanted = static_cast<std::size_t>(size) + 1;
    std::string chunk(std::clamp(wanted, kSmallestRead, kReadChunk), '\0');
    const auto feed = [&](core::ScheduleLineReader& reader) {
        for (off_t offset = 0; !reader.Done();) {
            const ssize_t got = RetryOnInterrupt([&] { return ::pread(fd, chunk.data(), chunk.size(), offset); });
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
            const auto measured = ::fstat(fd, &now) == 0 ? now.st_size : size;
            file.Fail(kReadFailed, TooBigReason(static_cast<std::uint64_t>(measured)));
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

    return ReadLinesAt(file, fd.Get(), opened.st_size);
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

// Writes `bytes` over the start of `fd` in pieces, telling the step after the first.
void WriteInPieces(const PathInFolder& file, int fd, std::string_view bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const std::size_t piece = std::min(bytes.size() - done, kInPlacePiece);
        WriteAllAt(file, kSaveFailed, fd, bytes.substr(done, piece), static_cast<off_t>(done));
        if (done == 0) {
            ReachSaveStep(SaveStep::FirstPieceWritten);
        }
        done += piece;
    }
}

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
    // A copy an earlier save stopped half-way left is settled first: it must not outlive this one.
    RecoverInterruptedSave(file);
    struct stat now {};
    if (::fstat(oldFd, &now) != 0) {
        file.Fail(kSaveFailed, ErrnoReason(errno));
    }
    SaveBackup backup(file, oldFd, now);
    ReachSaveStep(SaveStep::BackupMade);
    try {
        WriteInPieces(file, out.Get(), bytes);
        if (::ftruncate(out.Get(), static_cast<off_t>(bytes.size())) != 0) {
            file.Fail(kSaveFailed, ErrnoReason(errno));
        }
        Sync(file, kSaveFailed, out.Get());
    } catch (const core::FileError& error) {
        if (backup.RestoreInto(out.Get())) {
            throw;
        }
        throw core::FileError(std::string(error.what()) + "; " + kOldBytesKept + " " + QuotedPath(backup.Shown()));
    }
    ReachSaveStep(SaveStep::AllWritten);
}

// The new file takes the name itself, whatever link or file stands there; a folder or a device
// there is refused.
// `readBack` (when given) gets a handle of the new file, open for reading.
void ReplaceAtName(const PathInFolder& file, std::string_view bytes, mode_t mode, UniqueFd* readBack = nullptr) {
    struct stat old {};
    if (::fstatat(file.FolderFd(), file.Name(), &old, AT_SYMLINK_NOFOLLOW) == 0) {
        if (!S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode)) {
            file.Fail(kSaveFailed, NotRegularReason(old.st_mode));
        }
    } else if (errno != ENOENT) {
        file.Fail(kSaveFailed, ErrnoReason(errno));
    }
    TempFile temp(file, mode);
    temp.Write(bytes);
    if (readBack != nullptr) {
        *readBack = UniqueFd(::fcntl(temp.Fd(), F_DUPFD_CLOEXEC, 0));
        if (!readBack->Valid()) {
            file.Fail(kSaveFailed, ErrnoReason(errno));
        }
    }
    temp.Replace();
}

void SaveUserFile(const QString& path, std::string_view bytes, const OpenedFile* known) {
    if (known != nullptr && known->linkAppeared) {
        ReplaceAtName(PathInFolder::Open(path, kSaveFailed), bytes, kNewFileMode);
        return;
    }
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
    const bool chosen = known != nullptr && known->device == old.st_dev && known->inode == old.st_ino;
    if (!chosen && ForeignInSharedFolder(file.FolderFd(), old)) {
        file.Fail(kSaveFailed, kReasonForeignFile);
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

}  // namespace

core::ScheduleLines ReadScheduleFile(const QString& path) { return ReadLines(path, AtLink::Follow); }

core::ScheduleLines ReadWorkScheduleFile(const QString& path) { return ReadLines(path, AtLink::Avoid); }

void SaveFileSafely(const QString& path, std::string_view bytes) { SaveUserFile(path, bytes, nullptr); }

void SaveFileSafely(const QString& path, std::string_view bytes, const OpenedFile& opened) {
    SaveUserFile(path, bytes, &opened);
}

void SaveWorkFile(const QString& path, std::string_view bytes) {
    ReplaceAtName(PathInFolder::Open(path, kSaveFailed), bytes, kWorkFileMode);
}

core::ScheduleLines SaveAndReadBackWorkFile(const QString& path, std::string_view bytes) {
    const PathInFolder file = PathInFolder::Open(path, kSaveFailed);
    UniqueFd written;
    ReplaceAtName(file, bytes, kWorkFileMode, &written);
    return ReadLinesAt(file, written.Get(), static_cast<off_t>(bytes.size()));
}

}  // namespace fileio
