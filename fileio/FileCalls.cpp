/*
 * Low-level work on open descriptors: writing, syncing, copying and comparing contents, and
 * carrying extended attributes across. Reads and writes name their own offsets and loop over short
 * counts, so a partial transfer is continued rather than taken as done. WriteAllAt and Sync report
 * through PathInFolder::Fail, while the copying functions return false and may leave the target
 * half changed. Contents and attributes are copied by separate calls, CopyBytes and
 * CopyAttributes.
 */
#include "fileio/FileCalls.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <random>
#include <vector>

#include <fcntl.h>
#include <linux/falloc.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "fileio/ErrnoReason.h"
#include "fileio/PathInFolder.h"

namespace fileio {

namespace {

constexpr std::size_t kCopyChunk = 1 << 20;
// Stays under the 0x7ffff000 bytes that Linux moves in one write; WriteAllAt loops for the rest.
constexpr std::size_t kWriteChunk = 1 << 30;
// Two files are compared byte by byte only up to this size; longer ones count as different.
constexpr std::uint64_t kMostCompared = std::uint64_t{64} << 20;

// Writes `size` zero bytes at `offset` of `fd`: a hole punched where the file system can.
bool Zero(int fd, off_t offset, std::uint64_t size) {
    // fallocate rejects a length of zero with EINVAL, so an empty stretch is done before asking.
    // KEEP_SIZE means a hole past the end does not lengthen the file; CopyBytes sets the length
    // itself at the end.
    if (size == 0 ||
        ::fallocate(fd, FALLOC_FL_PUNCH_HOLE | FALLOC_FL_KEEP_SIZE, offset, static_cast<off_t>(size)) == 0) {
        return true;
    }
    const std::string zeros(static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyChunk)), '\0');
    for (std::uint64_t done = 0; done < size;) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, zeros.size()));
        const ssize_t wrote =
            RetryOnInterrupt([&] { return ::pwrite(fd, zeros.data(), want, offset + static_cast<off_t>(done)); });
        if (wrote <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the failure to carry.
            if (wrote == 0) {
                errno = EIO;
            }
            return false;
        }
        done += static_cast<std::uint64_t>(wrote);
    }
    return true;
}

// Copies bytes [begin, end) of `from` to the same place in `to`.
bool CopyRange(int from, int to, std::uint64_t begin, std::uint64_t end, std::string& buffer) {
    for (std::uint64_t done = begin; done < end;) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(end - done, buffer.size()));
        const auto offset = static_cast<off_t>(done);
        const ssize_t got = RetryOnInterrupt([&] { return ::pread(from, buffer.data(), want, offset); });
        if (got < 0) {
            return false;
        }
        if (got == 0) {
            errno = EIO;  // the file grew shorter meanwhile
            return false;
        }
        // A short write goes on from `put` within the same buffer; the next read starts only when
        // everything read so far is written.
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

// Asks through the path first and falls back to the descriptor on ENOENT, as when /proc is not
// mounted. A file system without attributes gives an empty list, whereas nullopt means the names
// could not be read.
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
            // Each name ends with a zero byte: "user.a", zero, "user.b", zero is 14 bytes, giving
            // names at 0 and 7 and stopping at 14.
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
            // The value outgrew the buffer between the two calls, so it is measured again.
            continue;
        }
        if (got < 0) {
            return std::nullopt;
        }
        // A value that shrank since it was measured would otherwise keep zero bytes at its end.
        value.resize(static_cast<std::size_t>(got));
        return value;
    }
}

}  // namespace

// The path leads to whatever the descriptor has open, even after a rename, and is good only while
// the descriptor stays open.
std::string ProcPath(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

std::string RandomName(std::string_view prefix, int letters, std::string_view suffix) {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device random;
    std::string name(prefix);
    for (int i = 0; i < letters; ++i) {
        // The subtracted 1 leaves out the string's closing zero, so 36 characters remain; six
        // letters give 36^6, about 2.2 billion names. Nothing here checks whether the name is
        // taken.
        name += kLetters[random() % (sizeof kLetters - 1)];
    }
    return name + std::string(suffix);
}

// Fail must not return: a result of -1 would otherwise reach remove_prefix as a huge count.
void WriteAllAt(const PathInFolder& file, std::string_view failure, int fd, std::string_view bytes, off_t offset) {
    while (!bytes.empty()) {
        const std::size_t piece = std::min(bytes.size(), kWriteChunk);
        const ssize_t wrote = RetryOnInterrupt([&] { return ::pwrite(fd, bytes.data(), piece, offset); });
        if (wrote < 0) {
            file.Fail(failure, ErrnoReason(errno));
        }
        if (wrote == 0) {
            file.Fail(failure, ErrnoReason(EIO));
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
        offset += wrote;
    }
}

void Sync(const PathInFolder& file, std::string_view failure, int fd) {
    // EINVAL means that this kind of file does not support syncing, which is not counted as a
    // failure.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        file.Fail(failure, ErrnoReason(errno));
    }
}

// Walks the source by its data and holes, so a sparse file need not be read in full. With 10 MiB
// holding data only from 4 to 5 MiB, the first round zeroes 0 to 4 and copies 4 to 5, the second
// finds only a hole and zeroes 5 to 10. Zeroing matters because the target may hold older bytes
// there. The lseek calls move the source's file position.
bool CopyBytes(int from, int to, std::uint64_t size) {
    std::string buffer(static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyChunk)) + 1, '\0');
    for (std::uint64_t at = 0; at < size;) {
        // The next stretch of data; where the file system cannot tell, all of it is data.
        off_t data = ::lseek(from, static_cast<off_t>(at), SEEK_DATA);
        if (data < 0 && errno == ENXIO) {
            data = static_cast<off_t>(size);  // only a hole is left
        } else if (data < 0) {
            data = static_cast<off_t>(at);
        }
        const std::uint64_t dataStart = std::min<std::uint64_t>(static_cast<std::uint64_t>(data), size);
        if (!Zero(to, static_cast<off_t>(at), dataStart - at)) {
            return false;
        }
        if (dataStart >= size) {
            break;
        }
        // Without an answer the data is taken to run to `size`; otherwise the end is kept at least
        // one byte past the start, so that every round advances.
        off_t hole = ::lseek(from, static_cast<off_t>(dataStart), SEEK_HOLE);
        const std::uint64_t dataEnd =
            hole < 0 ? size : std::min<std::uint64_t>(std::max<std::uint64_t>(hole, dataStart + 1), size);
        if (!CopyRange(from, to, dataStart, dataEnd, buffer)) {
            return false;
        }
        at = dataEnd;
    }
    // Cuts off a longer target and extends one whose last stretch was a punched hole.
    return ::ftruncate(to, static_cast<off_t>(size)) == 0;
}

// False also covers a failed read, an early end or unequal read lengths, so it means "not shown to
// be equal"; true for a size of 0.
bool SameBytes(int a, int b, std::uint64_t size) {
    if (size > kMostCompared) {
        return false;
    }
    std::string left(static_cast<std::size_t>(std::min<std::uint64_t>(size, kCopyChunk)), '\0');
    std::string right(left.size(), '\0');
    for (std::uint64_t done = 0; done < size;) {
        const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size - done, left.size()));
        const auto offset = static_cast<off_t>(done);
        const ssize_t gotLeft = RetryOnInterrupt([&] { return ::pread(a, left.data(), want, offset); });
        const ssize_t gotRight = RetryOnInterrupt([&] { return ::pread(b, right.data(), want, offset); });
        if (gotLeft <= 0 || gotLeft != gotRight ||
            std::string_view(left.data(), static_cast<std::size_t>(gotLeft)) !=
                std::string_view(right.data(), static_cast<std::size_t>(gotRight))) {
            return false;
        }
        done += static_cast<std::uint64_t>(gotLeft);
    }
    return true;
}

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

// Empty when the link cannot be read. For a removed folder Linux appends " (deleted)" to the text,
// so the result need not be a usable path.
std::string FolderPathOf(int folderFd) {
    std::string path(PATH_MAX, '\0');
    const ssize_t got = ::readlink(ProcPath(folderFd).c_str(), path.data(), path.size());
    if (got <= 0) {
        return {};
    }
    // readlink adds no closing zero; its count alone tells where the path ends.
    path.resize(static_cast<std::size_t>(got));
    return path;
}

}  // namespace fileio
