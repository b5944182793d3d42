/*
 * Keeps a copy of a file's old bytes in the same folder for the length of a save, and puts the
 * file right from such a copy after a save that was cut short. The constructor makes and names the
 * copy, RestoreInto() writes it back, and the destructor deletes it unless that failed. When the
 * process dies first, the copy stays behind. RecoverInterruptedSave() then picks it out by the
 * inode in its name, restores the file where needed, and returns lines to show to the user.
 */
#include "fileio/SaveBackup.h"

#include <cerrno>
#include <climits>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QFile>
#include <QStringList>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/FileCalls.h"
#include "fileio/PathInFolder.h"

namespace fileio {

namespace {

constexpr std::string_view kSaveFailed = "Не удалось сохранить файл";
constexpr std::string_view kLookFailed = "Не удалось открыть файл";
constexpr char kAclName[] = "system.posix_acl_access";
constexpr char kNamedInfix[] = ".old-";
constexpr char kHiddenPrefix[] = ".save-";
constexpr char kHiddenSuffix[] = ".old";
// InodeOfTail() refuses any other count, so changing this, the infix or the hidden prefix and
// suffix hides copies already left on disk from recovery.
constexpr int kRandomChars = 6;
constexpr int kAttempts = 100;
constexpr mode_t kPrivate = 0600;
// Masks out the execute and set-id bits: a file of mode 0755 without an ACL gives 0644.
constexpr mode_t kReadWriteBits = 0666;
constexpr int kInodeBase = 36;

constexpr char kRestored[] = "Сохранение файла %1 было прервано: его прежнее содержимое восстановлено из копии %2";
constexpr char kWhole[] = "Сохранение файла %1 было прервано до записи: файл цел, оставшаяся копия %2 удалена";
constexpr char kNotRestored[] =
    "Сохранение файла %1 было прервано, и восстановить его не удалось (%3): прежнее содержимое — в копии %2";
constexpr char kForeignCopy[] =
    "Рядом с файлом %1 лежит копия %2, оставленная прерванным сохранением другого пользователя: файл может быть "
    "неполным";

std::mutex& HookMutex() {
    static std::mutex mutex;
    return mutex;
}

SaveStepHook& Hook() {
    static SaveStepHook hook;
    return hook;
}

// Base 36, lowest digit first, each put in front of the last: 1000 is 27 * 36 + 28, which gives
// "rs". The do-while turns 0 into "0", not into an empty text that InodeOfTail() would refuse.
std::string InodeText(std::uint64_t inode) {
    std::string text;
    do {
        text.insert(text.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[inode % kInodeBase]);
        inode /= kInodeBase;
    } while (inode != 0);
    return text;
}

// "<inode>-xxxxxx": the inode the copy was made of, and random letters; nullopt for anything else.
std::optional<std::uint64_t> InodeOfTail(std::string_view tail) {
    const std::size_t dash = tail.find('-');
    // The npos test must come before the subtraction. Thirteen base-36 digits are enough for any
    // 64-bit number, so a longer inode part is not one of ours. "rs-a1b2c3" passes: the dash is at
    // 2, and 9 - 2 - 1 = 6.
    if (dash == 0 || dash == std::string_view::npos || tail.size() - dash - 1 != kRandomChars || dash > 13) {
        return std::nullopt;
    }
    std::uint64_t inode = 0;
    for (const char c : tail.substr(0, dash)) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && (c < 'a' || c > 'z')) {
            return std::nullopt;
        }
        // The reverse of InodeText(): "rs" goes from 0 to 27, then to 27 * 36 + 28 = 1000.
        inode = inode * kInodeBase + static_cast<std::uint64_t>(digit ? c - '0' : c - 'a' + 10);
    }
    for (const char c : tail.substr(dash + 1)) {
        if ((c < '0' || c > '9') && (c < 'a' || c > 'z')) {
            return std::nullopt;
        }
    }
    return inode;
}

struct Found {
    std::string name;
    std::uint64_t inode = 0;
    bool named = false;  // "<name>.old-…", not the hidden form of a name too long for that
};

// The copies in the folder that saves of `fileName` may have left.
std::vector<Found> FindCopies(int folderFd, const std::string& fileName) {
    std::vector<Found> found;
    // The folder's handle is an O_PATH one, which cannot be listed, so "." is opened anew for
    // reading. A folder that cannot be read counts as one without copies.
    const int listed = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) {
        return found;
    }
    const auto close = [](DIR* open) { ::closedir(open); };
    // fdopendir() takes over `listed` only when it succeeds; after a failure it has to be closed
    // by hand.
    const std::unique_ptr<DIR, decltype(close)> folder(::fdopendir(listed), close);
    if (!folder) {
        ::close(listed);
        return found;
    }
    const std::string named = fileName + kNamedInfix;
    while (const dirent* entry = ::readdir(folder.get())) {
        const std::string_view name(entry->d_name);
        // "trip.txt.old-rs-a1b2c3" is taken as a copy of "trip.txt" with inode 1000. A user's own
        // "trip.txt.old-2" has no dash in its tail and is passed over.
        if (name.size() > named.size() && name.substr(0, named.size()) == named) {
            if (const auto inode = InodeOfTail(name.substr(named.size()))) {
                found.push_back({std::string(name), *inode, true});
            }
        } else if (name.size() > std::string_view(kHiddenPrefix).size() + std::string_view(kHiddenSuffix).size() &&
                   name.substr(0, std::string_view(kHiddenPrefix).size()) == kHiddenPrefix &&
                   name.substr(name.size() - std::string_view(kHiddenSuffix).size()) == kHiddenSuffix) {
            // ".save-rs-a1b2c3.old" leaves the tail "rs-a1b2c3". This form does not carry the
            // file's name, so the inode alone ties it to a file.
            const std::string_view tail = name.substr(
                std::string_view(kHiddenPrefix).size(),
                name.size() - std::string_view(kHiddenPrefix).size() - std::string_view(kHiddenSuffix).size());
            if (const auto inode = InodeOfTail(tail)) {
                found.push_back({std::string(name), *inode, false});
            }
        }
    }
    return found;
}

QString Quoted(const std::string& folder, const std::string& name) {
    return QString::fromStdString(QuotedPath(QFile::decodeName(QByteArray::fromStdString(folder + "/" + name))));
}

// Makes the private copy `fd` readable by whoever may read the file `oldFd`, and by nobody else.
void ShareLikeTheFile(int fd, int oldFd, const struct stat& old) {
    struct stat now {};
    if (::fstat(fd, &now) != 0 || (now.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)) {
        return;  // the user's own group may hold others than the file's: the copy stays private
    }
    // With size 0 the call only reports how long the ACL is.
    const bool hasAcl = ::fgetxattr(oldFd, kAclName, nullptr, 0) > 0;
    // Some attributes may already be set when this fails. The ACL goes first, because while there
    // is one fchmod() changes its mask in place of the group's bits; 0600 then leaves the copy to
    // its owner.
    if (!CopyAttributes(oldFd, fd)) {
        ::fremovexattr(fd, kAclName);
        ::fchmod(fd, kPrivate);
        return;
    }
    // An ACL set the mode's bits with it; without one the bits are the file's whole rule.
    if (!hasAcl) {
        ::fchmod(fd, old.st_mode & kReadWriteBits);
    }
}

// Puts `file` right from the copy `found`, adding what was done to `notes`.
void RecoverFrom(const PathInFolder& file, const struct stat& target, const Found& found, const std::string& folder,
                 QStringList& notes) {
    const QString shownFile = QString::fromStdString(QuotedPath(file.Shown()));
    const QString shownCopy = Quoted(folder, found.name);
    struct stat named {};
    if (::fstatat(file.FolderFd(), found.name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode)) {
        return;
    }
    // A copy only this user or the file's owner can have made: anyone else's may hold anything,
    // and is only named.
    const bool current = found.inode == target.st_ino;
    if (named.st_uid != ::geteuid() && named.st_uid != target.st_uid) {
        if (current) {
            notes << QString::fromUtf8(kForeignCopy).arg(shownFile, shownCopy);
        }
        return;
    }
    constexpr int kReadFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    // The name may have changed hands since fstatat(): O_NOFOLLOW refuses a link, and O_NONBLOCK
    // keeps a FIFO from stalling the open.
    const UniqueFd copy(RetryOnInterrupt([&] { return ::openat(file.FolderFd(), found.name.c_str(), kReadFlags); }));
    struct stat copied {};
    // Type and owner were checked by name, so the opened file must be that same one.
    if (!copy.Valid() || ::fstat(copy.Get(), &copied) != 0 || !SameFile(copied, named) || copied.st_nlink != 1) {
        return;
    }
    // The save that made it still runs.
    if (::flock(copy.Get(), LOCK_EX | LOCK_NB) != 0) {
        return;
    }
    // A hidden copy with another inode may belong to another file in this folder, so it is left
    // alone; only one that carries this file's name can be deleted as stale.
    if (!current) {
        // Made of a file that has since been replaced whole: nothing to put back.
        if (found.named) {
            ::unlinkat(file.FolderFd(), found.name.c_str(), 0);
        }
        return;
    }
    const UniqueFd out(RetryOnInterrupt([&] {
        return ::openat(file.FolderFd(), file.Name(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    }));
    struct stat opened {};
    // All writing goes through this handle, so it must be the very file whose inode matched the
    // copy. One put in its place meanwhile stays untouched, and ESTALE gives the reason, as the
    // open itself succeeded.
    if (!out.Valid() || ::fstat(out.Get(), &opened) != 0 || !SameFile(opened, target)) {
        notes << QString::fromUtf8(kNotRestored)
                     .arg(shownFile, shownCopy, QString::fromStdString(ErrnoReason(out.Valid() ? ESTALE : errno)));
        return;
    }
    const auto size = static_cast<std::uint64_t>(copied.st_size);
    // Equal bytes mean there is nothing to put back, so the file is not written at all. Comparing
    // the sizes first spares reading both when they differ.
    if (static_cast<std::uint64_t>(opened.st_size) == size && SameBytes(copy.Get(), out.Get(), size)) {
        ::unlinkat(file.FolderFd(), found.name.c_str(), 0);
        notes << QString::fromUtf8(kWhole).arg(shownFile, shownCopy);
        return;
    }
    // The copy is deleted only after the bytes are back and synced, so a crash in between leaves
    // it for the next recovery. EINVAL means that the file does not support syncing and is no
    // failure.
    if (!CopyBytes(copy.Get(), out.Get(), size) || (::fsync(out.Get()) != 0 && errno != EINVAL)) {
        notes << QString::fromUtf8(kNotRestored).arg(shownFile, shownCopy, QString::fromStdString(ErrnoReason(errno)));
        return;
    }
    ::unlinkat(file.FolderFd(), found.name.c_str(), 0);
    notes << QString::fromUtf8(kRestored).arg(shownFile, shownCopy);
}

}  // namespace

// Returns the hook set before, so that the caller can put it back.
SaveStepHook SetSaveStepHook(SaveStepHook hook) {
    const std::lock_guard lock(HookMutex());
    return std::exchange(Hook(), std::move(hook));
}

void ReachSaveStep(SaveStep step) {
    SaveStepHook hook;
    {
        // Copied under the lock but run without it: a hook that calls SetSaveStepHook() would
        // otherwise wait for a mutex its own thread holds.
        const std::lock_guard lock(HookMutex());
        hook = Hook();
    }
    if (hook) {
        hook(step);
    }
}

// The name that recovery looks for is given last, after the bytes, the lock and the access rights,
// so recovery cannot come upon a half-filled copy. Failing to copy or to name it throws.
SaveBackup::SaveBackup(const PathInFolder& file, int oldFd, const struct stat& old)
    : file_(file), temp_(file, kPrivate) {
    if (!CopyBytes(oldFd, temp_.Fd(), static_cast<std::uint64_t>(old.st_size))) {
        file_.Fail(kSaveFailed, ErrnoReason(errno));
    }
    Sync(file_, kSaveFailed, temp_.Fd());
    // Held until the copy goes (or this process does): a recovery meanwhile leaves it alone.
    ::flock(temp_.Fd(), LOCK_EX | LOCK_NB);
    ShareLikeTheFile(temp_.Fd(), oldFd, old);
    const std::string inode = InodeText(old.st_ino);
    for (int attempt = 0; attempt < kAttempts && name_.empty(); ++attempt) {
        // Named after the file where the name allows, so that the user finds it.
        std::string name = std::string(file_.Name()) + kNamedInfix + inode + RandomName("-", kRandomChars, "");
        // NAME_MAX counts bytes, and a file name of 250 bytes has no room left for the infix, the
        // inode and the random part.
        if (name.size() > NAME_MAX) {
            name = kHiddenPrefix + inode + RandomName("-", kRandomChars, kHiddenSuffix);
        }
        if (temp_.KeepAs(name)) {
            name_ = name;
        } else if (errno != EEXIST) {
            // Only a name already taken is worth another draw of random letters.
            file_.Fail(kSaveFailed, ErrnoReason(errno, FilePart::Folder));
        }
    }
    if (name_.empty()) {
        file_.Fail(kSaveFailed, ErrnoReason(EEXIST, FilePart::Folder));
    }
    size_ = static_cast<std::uint64_t>(old.st_size);
}

SaveBackup::~SaveBackup() {
    // A constructor that found no name has thrown, and then this does not run; so name_ is set
    // here.
    if (!keep_) {
        ::unlinkat(file_.FolderFd(), name_.c_str(), 0);
    }
}

bool SaveBackup::RestoreInto(int fd) {
    if (CopyBytes(temp_.Fd(), fd, size_) && (::fsync(fd) == 0 || errno == EINVAL)) {
        return true;
    }
    // The file may be half written now, so the destructor must leave the copy, which still has the
    // old content.
    keep_ = true;
    return false;
}

QString SaveBackup::Shown() const {
    return QFile::decodeName(QByteArray::fromStdString(FolderPathOf(file_.FolderFd()) + "/" + name_));
}

QString RecoverInterruptedSave(const PathInFolder& file) {
    struct stat target {};
    // Looked at without following a link: whatever is not a regular file has no content to
    // restore.
    if (::fstatat(file.FolderFd(), file.Name(), &target, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(target.st_mode)) {
        return {};
    }
    QStringList notes;
    const std::vector<Found> copies = FindCopies(file.FolderFd(), file.Name());
    if (copies.empty()) {
        return {};
    }
    const std::string folder = FolderPathOf(file.FolderFd());
    // Several interrupted saves may each have left a copy; each is judged by itself and may add a
    // line.
    for (const Found& found : copies) {
        RecoverFrom(file, target, found, folder, notes);
    }
    return notes.join(QLatin1Char('\n'));
}

QString RecoverInterruptedSave(const QString& path) {
    try {
        return RecoverInterruptedSave(PathInFolder::Resolve(path, kLookFailed));
    } catch (const core::FileError&) {
        // A path that cannot be resolved gives the same empty answer as a file without copies.
        return {};
    }
}

}  // namespace fileio
