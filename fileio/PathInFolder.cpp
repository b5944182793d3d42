#include "fileio/PathInFolder.h"

#include <cerrno>
#include <climits>
#include <utility>

#include <fcntl.h>

#include <QFile>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"

namespace fileio {

namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
// Longer paths are opened a piece at a time, each piece well under the system's limit.
constexpr std::size_t kPiece = PATH_MAX / 2;

int OpenFolderAt(int at, const std::string& path) {
    int fd = -1;
    do {
        fd = ::openat(at, path.c_str(), kFolderFlags);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The folder at `path`, however long; -1 with errno set on failure.
UniqueFd OpenFolder(const std::string& path) {
    if (path.size() < kPiece) {
        return UniqueFd(OpenFolderAt(AT_FDCWD, path));
    }
    UniqueFd at(OpenFolderAt(AT_FDCWD, path.front() == '/' ? "/" : "."));
    std::size_t begin = 0;
    while (at.Valid() && begin < path.size()) {
        // Cut after a whole name, so that a name longer than the system allows fails as such.
        std::size_t end = begin;
        while (end < path.size()) {
            std::size_t next = path.find('/', end + 1);
            if (next == std::string::npos) next = path.size();
            if (next - begin > kPiece && end > begin) break;
            end = next;
        }
        std::string piece = path.substr(begin, end - begin);
        begin = end;
        while (!piece.empty() && piece.front() == '/') piece.erase(0, 1);
        if (piece.empty()) continue;
        const int next = OpenFolderAt(at.Get(), piece);
        const int error = errno;
        at = UniqueFd(next);  // closing the previous piece may touch errno
        errno = error;
    }
    return at;
}

}  // namespace

PathInFolder::PathInFolder(UniqueFd folder, std::string nativeFolder, std::string name, QString shown)
    : folder_(std::move(folder)),
      nativeFolder_(std::move(nativeFolder)),
      name_(std::move(name)),
      shown_(std::move(shown)) {}

PathInFolder PathInFolder::Open(const QString& path, std::string_view failure) {
    return OpenNative(QFile::encodeName(path).toStdString(), path, failure);
}

PathInFolder PathInFolder::OpenNative(const std::string& nativePath, const QString& shown, std::string_view failure) {
    const std::size_t slash = nativePath.rfind('/');
    std::string folder = slash == std::string::npos ? "." : nativePath.substr(0, slash == 0 ? 1 : slash);
    std::string name = slash == std::string::npos ? nativePath : nativePath.substr(slash + 1);
    const auto fail = [&](const std::string& reason) -> PathInFolder {
        throw core::FileError(std::string(failure) + " " + QuotedPath(shown) + ": " + reason);
    };
    if (nativePath.empty()) {
        return fail(kReasonNoName);
    }
    if (name.empty() || name == "." || name == "..") {
        return fail(ErrnoReason(EISDIR));
    }
    UniqueFd fd = OpenFolder(folder);
    if (!fd.Valid()) {
        return fail(ErrnoReason(errno, FilePart::Folder));
    }
    return PathInFolder(std::move(fd), std::move(folder), std::move(name), shown);
}

void PathInFolder::Fail(std::string_view failure, const std::string& reason) const {
    throw core::FileError(std::string(failure) + " " + QuotedPath(shown_) + ": " + reason);
}

}  // namespace fileio
