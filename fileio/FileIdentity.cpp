#include "fileio/FileIdentity.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QFile>

#include "fileio/UniqueFd.h"

namespace fileio {

namespace {

constexpr QCryptographicHash::Algorithm kHash = QCryptographicHash::Sha256;
constexpr std::size_t kReadChunk = 64 * 1024;

qint64 NanosecondsOf(const struct stat& info) {
    return static_cast<qint64>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

}  // namespace

FileIdentity FileIdentity::Of(const QString& path) {
    FileIdentity identity;
    // Non-blocking: a pipe planted at the name must not stall the window.
    const UniqueFd file(::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    struct stat info {};
    if (!file.Valid() || ::fstat(file.Get(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return identity;
    }
    QCryptographicHash hash(kHash);
    QByteArray chunk(static_cast<qsizetype>(kReadChunk), Qt::Uninitialized);
    qint64 size = 0;
    for (;;) {
        const ssize_t got = ::read(file.Get(), chunk.data(), kReadChunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return identity;  // unreadable: missing
        }
        if (got == 0) {
            break;
        }
        hash.addData(QByteArrayView(chunk.constData(), got));
        size += got;
    }
    identity.exists_ = true;
    identity.size_ = size;
    identity.modifiedNs_ = NanosecondsOf(info);
    identity.hash_ = hash.result();
    return identity;
}

FileIdentity FileIdentity::Written(const QString& path, std::string_view bytes) {
    FileIdentity identity;
    identity.exists_ = true;
    identity.size_ = static_cast<qint64>(bytes.size());
    identity.hash_ =
        QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())), kHash);
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        identity.modifiedNs_ = NanosecondsOf(info);
    }
    return identity;
}

bool FileIdentity::SameContent(const FileIdentity& other) const {
    if (exists_ != other.exists_) {
        return false;
    }
    return !exists_ || (size_ == other.size_ && hash_ == other.hash_);
}

}  // namespace fileio
