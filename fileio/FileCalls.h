#pragma once
// The system calls the safe save, its backup and the work files share: each retried when a signal
// interrupts it, and each failure thrown as the file error of the PathInFolder it concerns.
#include <cerrno>
#include <cstdint>
#include <string>
#include <string_view>

#include <sys/stat.h>

namespace fileio {

class PathInFolder;

template <typename Call>
auto RetryOnInterrupt(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    return result;
}

inline bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// "/proc/self/fd/N": the open file `fd` by a path, for calls that take no handle.
std::string ProcPath(int fd);

// `prefix`, `letters` random letters and digits, `suffix`.
std::string RandomName(std::string_view prefix, int letters, std::string_view suffix);

// Writes every byte of `bytes` at `offset`; throws "<failure> «file»: <reason>".
void WriteAllAt(const PathInFolder& file, std::string_view failure, int fd, std::string_view bytes, off_t offset);
// Has `fd`'s bytes on the disk; throws as WriteAllAt.
void Sync(const PathInFolder& file, std::string_view failure, int fd);

// Copies the first `size` bytes of `from` to the start of `to`, holes left as holes (a sparse
// file of a terabyte costs nothing); false with errno set on failure.
bool CopyBytes(int from, int to, std::uint64_t size);
// Whether `a` and `b` hold the same first `size` bytes; false when either cannot be read.
bool SameBytes(int a, int b, std::uint64_t size);

// Gives `to` every extended attribute of `from` (the ACL is one) and no other: a default ACL of
// the folder that `to` took on is taken off again. False when any cannot be set.
bool CopyAttributes(int from, int to);

// The real path of an open folder, for a message.
std::string FolderPathOf(int folderFd);

}  // namespace fileio
