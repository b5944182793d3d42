/*
 * Records what a file is at one moment so that two moments can be compared. Look notes the link
 * text, opens the file and takes its metadata from the open handle; Of then hashes the bytes
 * through that handle, while Written hashes the bytes its caller passes. SameContent goes by size
 * and hash where both records have a hash, else by metadata. A core::FileError from opening the
 * path is caught here and shows only as an empty link text or an invalid handle.
 */
#include "fileio/FileIdentity.h"

#include <cerrno>
#include <climits>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>

#include "core/Errors.h"
#include "fileio/PathInFolder.h"
#include "fileio/UniqueFd.h"

namespace fileio {

namespace {

constexpr QCryptographicHash::Algorithm kHash = QCryptographicHash::Sha256;
constexpr std::size_t kReadChunk = 64 * 1024;
constexpr std::string_view kLookFailed = "Не удалось открыть файл";

// Seconds are widened before the multiplication: 2 s and 5 ns give 2'000'000'005.
qint64 Nanoseconds(const struct timespec& time) {
    return static_cast<qint64>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

// What the link `name` in `folderFd` says, or empty.
QString LinkText(int folderFd, const char* name) {
    std::string target(PATH_MAX, '\0');
    const ssize_t got = ::readlinkat(folderFd, name, target.data(), target.size());
    if (got <= 0) {
        return {};
    }
    // readlinkat returns the length and adds no terminator; without the cut the text would keep
    // the buffer's trailing NULs.
    target.resize(static_cast<std::size_t>(got));
    return QFile::decodeName(QByteArray::fromStdString(target));
}

}  // namespace

QString FileIdentity::LinkTargetAt(const QString& path) {
    try {
        const PathInFolder named = PathInFolder::Open(path, kLookFailed);
        struct stat name {};
        if (::fstatat(named.FolderFd(), named.Name(), &name, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(name.st_mode)) {
            return LinkText(named.FolderFd(), named.Name());
        }
    } catch (const core::FileError&) {
    }
    return {};
}

UniqueFd FileIdentity::Look(const QString& path) {
    // Noted before the try, so a link that Resolve refuses still leaves its text for SameContent
    // to compare.
    linkTarget_ = LinkTargetAt(path);
    try {
        // Resolved as reading resolves it: a link reading refuses throws here, unopened.
        const PathInFolder file = PathInFolder::Resolve(path, kLookFailed);
        // Non-blocking: a pipe planted at the name must not stall the window.
        constexpr int kFlags = O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
        UniqueFd opened(::openat(file.FolderFd(), file.Name(), kFlags));
        struct stat info {};
        // Asked of the handle, not the name: type, size and times belong to the very file Of
        // reads, even if the name is swapped meanwhile.
        if (!opened.Valid() || ::fstat(opened.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
            return UniqueFd();
        }
        size_ = static_cast<qint64>(info.st_size);
        modifiedNs_ = Nanoseconds(info.st_mtim);
        changedNs_ = Nanoseconds(info.st_ctim);
        device_ = info.st_dev;
        inode_ = info.st_ino;
        return opened;
    } catch (const core::FileError&) {
        return UniqueFd();
    }
}

FileIdentity FileIdentity::Of(const QString& path) {
    FileIdentity identity;
    const UniqueFd file = identity.Look(path);
    if (!file.Valid()) {
        return identity;
    }
    identity.exists_ = true;
    if (static_cast<std::uint64_t>(identity.size_) > kHashedBytes) {
        return identity;  // never read
    }
    QCryptographicHash hash(kHash);
    QByteArray chunk(static_cast<qsizetype>(kReadChunk), Qt::Uninitialized);
    std::uint64_t size = 0;
    for (;;) {
        const ssize_t got = ::read(file.Get(), chunk.data(), kReadChunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return FileIdentity();  // unreadable: missing
        }
        if (got == 0) {
            break;
        }
        size += static_cast<std::uint64_t>(got);
        // Comes before addData; on this return hashed_ is still false and size_ is the one seen at
        // opening.
        if (size > kHashedBytes) {
            return identity;  // grew past the bound while read: known by its metadata
        }
        hash.addData(QByteArrayView(chunk.constData(), got));
    }
    identity.hashed_ = true;
    // The count of bytes hashed replaces the size from fstat, so size and hash agree: 100 at
    // opening but 120 read keeps 120.
    identity.size_ = static_cast<qint64>(size);
    identity.hash_ = hash.result();
    return identity;
}

FileIdentity FileIdentity::Written(const QString& path, std::string_view bytes) {
    FileIdentity identity;
    // The handle closes at once, and a failed Look is no error: device, inode and times then stay
    // 0.
    identity.Look(path);
    identity.exists_ = true;
    identity.size_ = static_cast<qint64>(bytes.size());
    if (bytes.size() <= kHashedBytes) {
        identity.hashed_ = true;
        identity.hash_ =
            QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), kHash);
    }
    return identity;
}

bool FileIdentity::SameContent(const FileIdentity& other) const {
    if (linkTarget_ != other.linkTarget_ || exists_ != other.exists_) {
        return false;
    }
    if (!exists_) {
        return true;
    }
    if (hashed_ && other.hashed_) {
        return size_ == other.size_ && hash_ == other.hash_;
    }
    // Reached when at least one side has no hash; a hashed record never equals an unhashed one.
    return hashed_ == other.hashed_ && device_ == other.device_ && inode_ == other.inode_ && size_ == other.size_ &&
           modifiedNs_ == other.modifiedNs_ && changedNs_ == other.changedNs_;
}

}  // namespace fileio
