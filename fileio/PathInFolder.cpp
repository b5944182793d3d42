#include "fileio/PathInFolder.h"

#include <cerrno>
#include <deque>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"
#include "fileio/HeldFolder.h"

namespace fileio {

namespace {

constexpr int kFolderFlags = O_PATH | O_DIRECTORY | O_CLOEXEC;
constexpr int kMaxLinks = 40;  // as many as the kernel follows

using Parts = std::deque<std::string>;

// The names of `path` in order; "" and repeated "/" give none.
Parts Split(const std::string& path) {
    Parts parts;
    std::size_t begin = 0;
    while (begin <= path.size()) {
        std::size_t end = path.find('/', begin);
        if (end == std::string::npos) {
            end = path.size();
        }
        if (end > begin) {
            parts.emplace_back(path, begin, end - begin);
        }
        begin = end + 1;
    }
    return parts;
}

template <typename Call>
auto RetryOnInterrupt(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    return result;
}

UniqueFd OpenFolderAt(int at, const char* name, int extraFlags = 0) {
    return UniqueFd(RetryOnInterrupt([&] { return ::openat(at, name, kFolderFlags | extraFlags); }));
}

// The kernel's rule for following a link (fs/namei.c, may_follow_link), kept whether or not
// fs.protected_symlinks is on, and widened to every folder that others may write to: a group
// folder is as open to a planted link as /tmp is, sticky or not. A link there is followed only
// when it belongs to the user or to the folder's owner.
bool MayFollow(int folderFd, const struct stat& link) {
    struct stat folder {};
    if (::fstat(folderFd, &folder) != 0) {
        return false;
    }
    if ((folder.st_mode & (S_IWGRP | S_IWOTH)) == 0) {
        return true;
    }
    return link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

std::string ReadLinkAt(int folderFd, const std::string& name) {
    std::string target(256, '\0');
    for (;;) {
        const ssize_t got = ::readlinkat(folderFd, name.c_str(), target.data(), target.size());
        if (got < 0) {
            return {};
        }
        if (static_cast<std::size_t>(got) < target.size()) {
            target.resize(static_cast<std::size_t>(got));
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// Where a walk ends: the folder and the last name, and whether a link was followed.
struct Walked {
    UniqueFd folder;
    std::string name;
    bool followedLink = false;
};

// Why a walk stopped: an errno value and the part of the path it concerns, or a reason of its own.
struct WalkError {
    int error;
    FilePart part = FilePart::Folder;
    const char* reason = nullptr;

    std::string Reason() const { return reason != nullptr ? std::string(reason) : ErrnoReason(error, part); }
};

// What becomes of the last name: taken as it stands, followed when it is a link, or entered as
// a folder (the walk then ends in it, with an empty name).
enum class Last { Keep, Follow, Enter };

// Walks `path` one name at a time from "/" or the current directory. Folders on the way are
// entered only as what they are (O_NOFOLLOW); a link on the way, or at the last name unless it
// is kept, is read and its target walked instead, as the kernel would, under the rule above.
// `fail` takes a WalkError and throws.
template <typename Fail>
Walked Walk(const std::string& path, Last lastName, const Fail& fail) {
    if (path.empty()) {
        fail(WalkError{ENOENT, FilePart::File, kReasonNoName});
    }
    if (path.back() == '/' && lastName != Last::Enter) {
        fail(WalkError{EISDIR, FilePart::File});
    }
    Parts parts = Split(path);
    Walked walked;
    const auto enterAt = [&](int at, const char* name, int extraFlags) {
        UniqueFd next = OpenFolderAt(at, name, extraFlags);
        if (!next.Valid()) {
            fail(WalkError{errno});
        }
        walked.folder = std::move(next);
    };
    const auto enter = [&](const char* name, int extraFlags) { enterAt(walked.folder.Get(), name, extraFlags); };
    enterAt(AT_FDCWD, path.front() == '/' ? "/" : ".", 0);
    int links = 0;
    while (!parts.empty()) {
        std::string name = std::move(parts.front());
        parts.pop_front();
        const bool last = parts.empty() && lastName != Last::Enter;
        if (name == "." || name == "..") {
            if (last) {
                fail(WalkError{EISDIR, FilePart::File});
            }
            if (name == "..") {
                enter("..", 0);
            }
            continue;
        }
        if (last && lastName == Last::Keep) {
            walked.name = std::move(name);
            return walked;
        }
        struct stat named {};
        if (::fstatat(walked.folder.Get(), name.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0) {
            const int error = errno;
            if (last && error == ENOENT) {  // a new file
                walked.name = std::move(name);
                return walked;
            }
            fail(WalkError{error, last && error == ENAMETOOLONG ? FilePart::File : FilePart::Folder});
        }
        if (S_ISLNK(named.st_mode)) {
            if (!MayFollow(walked.folder.Get(), named)) {
                fail(WalkError{EACCES, FilePart::File, kReasonForeignLink});
            }
            if (++links > kMaxLinks) {
                fail(WalkError{ELOOP});
            }
            errno = 0;
            const std::string target = ReadLinkAt(walked.folder.Get(), name);
            if (target.empty()) {
                fail(WalkError{errno == 0 ? ENOENT : errno});
            }
            if (target.back() == '/' && last) {
                fail(WalkError{EISDIR, FilePart::File});
            }
            const Parts more = Split(target);
            parts.insert(parts.begin(), more.begin(), more.end());
            if (target.front() == '/') {
                enterAt(AT_FDCWD, "/", 0);
            }
            walked.followedLink = true;
            if (parts.empty() && lastName != Last::Enter) {
                fail(WalkError{EISDIR, FilePart::File});  // a link to "/"
            }
            continue;
        }
        if (last) {
            walked.name = std::move(name);
            return walked;
        }
        if (!S_ISDIR(named.st_mode)) {
            fail(WalkError{ENOTDIR});
        }
        enter(name.c_str(), O_NOFOLLOW);
    }
    if (lastName != Last::Enter) {
        fail(WalkError{EISDIR, FilePart::File});
    }
    return walked;
}

std::string FolderOf(const std::string& nativePath) {
    const std::size_t slash = nativePath.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return nativePath.substr(0, slash == 0 ? 1 : slash);
}

std::string NameOf(const std::string& nativePath) {
    const std::size_t slash = nativePath.rfind('/');
    return slash == std::string::npos ? nativePath : nativePath.substr(slash + 1);
}

// Throws the file error "<failure> «path»: <reason>".
struct Failer {
    std::string_view failure;
    const QString& path;

    [[noreturn]] void operator()(const WalkError& error) const { (*this)(error.Reason()); }
    [[noreturn]] void operator()(const std::string& reason) const {
        throw core::FileError(std::string(failure) + " " + QuotedPath(path) + ": " + reason);
    }
};

}  // namespace

PathInFolder::PathInFolder(UniqueFd folder, std::string name, QString shown)
    : folder_(std::move(folder)), name_(std::move(name)), shown_(std::move(shown)) {}

PathInFolder PathInFolder::Open(const QString& path, std::string_view failure) {
    const std::string native = QFile::encodeName(path).toStdString();
    const Failer fail{failure, path};
    // A work file of the start folder goes into the folder that was there at start, or nowhere.
    if (const auto held = HeldFolder::Find(FolderOf(native))) {
        const std::string name = NameOf(native);
        if (name.empty() || name == "." || name == "..") {
            fail(ErrnoReason(EISDIR));
        }
        if (held->Gone()) {
            fail(ErrnoReason(ENOENT, FilePart::Folder));
        }
        UniqueFd folder(RetryOnInterrupt([&] { return ::fcntl(held->Fd(), F_DUPFD_CLOEXEC, 0); }));
        if (!folder.Valid()) {
            fail(ErrnoReason(errno, FilePart::Folder));
        }
        return PathInFolder(std::move(folder), name, path);
    }
    Walked walked = Walk(native, Last::Keep, fail);
    return PathInFolder(std::move(walked.folder), std::move(walked.name), path);
}

PathInFolder PathInFolder::Resolve(const QString& path, std::string_view failure) {
    const std::string native = QFile::encodeName(path).toStdString();
    const Failer fail{failure, path};
    Walked walked = Walk(native, Last::Follow, fail);
    if (walked.followedLink) {
        // The kernel follows the same links and may refuse them by rules of its own; where it
        // finds a file, it must be the one the walk found.
        UniqueFd kernel(RetryOnInterrupt([&] { return ::openat(AT_FDCWD, native.c_str(), O_PATH | O_CLOEXEC); }));
        if (!kernel.Valid() && errno != ENOENT && errno != ENAMETOOLONG) {
            fail(ErrnoReason(errno));
        }
        struct stat opened {};
        struct stat found {};
        if (kernel.Valid() && ::fstat(kernel.Get(), &opened) == 0 &&
            (::fstatat(walked.folder.Get(), walked.name.c_str(), &found, AT_SYMLINK_NOFOLLOW) != 0 ||
             opened.st_dev != found.st_dev || opened.st_ino != found.st_ino)) {
            fail(std::string(kReasonSwapped));
        }
    }
    return PathInFolder(std::move(walked.folder), std::move(walked.name), path);
}

UniqueFd PathInFolder::OpenFolder(const QString& path) {
    struct Stop {
        int error;
    };
    try {
        return Walk(QFile::encodeName(path).toStdString(), Last::Enter,
                    [](const WalkError& error) { throw Stop{error.error}; })
            .folder;
    } catch (const Stop& stop) {
        errno = stop.error;
        return UniqueFd();
    }
}

void PathInFolder::Fail(std::string_view failure, const std::string& reason) const {
    throw core::FileError(std::string(failure) + " " + QuotedPath(shown_) + ": " + reason);
}

}  // namespace fileio
