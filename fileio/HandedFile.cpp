/*
 * Passes a block of bytes to a started program through an in-memory file, and takes it in again on
 * the other side. The constructor fills the file, rewinds it, seals it and only then lets it be
 * inherited, so no child can get it half written. Read() runs in the receiving program: it owns
 * the number it is given, checks what is behind it and copies the bytes out. Failures on both
 * sides end in core::FileError.
 */
#include "fileio/HandedFile.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/Errors.h"
#include "fileio/ErrnoReason.h"

namespace fileio {

namespace {

constexpr char kMemoryName[] = "vacation-planner-handover";
constexpr char kNotHanded[] = "Не удалось передать данные программе просмотра";
constexpr char kNotReceived[] = "Не удалось получить";
constexpr char kTooBig[] = "их больше, чем можно принять";
constexpr char kNotAFile[] = "это не переданный файл";
// One write() on Linux takes a little under 2 GiB, so larger data needs the loop anyway: 2.5 GiB
// goes out in at least three calls.
constexpr std::size_t kWriteChunk = 1 << 30;
constexpr unsigned int kSeals = F_SEAL_SEAL | F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE;

[[noreturn]] void FailHanding(int error) { throw core::FileError(std::string(kNotHanded) + ": " + ErrnoReason(error)); }

}  // namespace

HandedFile::HandedFile(std::string_view bytes) : fd_(::memfd_create(kMemoryName, MFD_CLOEXEC | MFD_ALLOW_SEALING)) {
    if (!fd_.Valid()) {
        FailHanding(errno);
    }
    for (std::string_view rest = bytes; !rest.empty();) {
        const ssize_t wrote = ::write(fd_.Get(), rest.data(), std::min(rest.size(), kWriteChunk));
        if (wrote < 0 && errno == EINTR) {
            continue;
        }
        // A write that moves nothing sets no errno; EIO stands for it, since trying again could
        // loop forever.
        if (wrote <= 0) {
            FailHanding(wrote < 0 ? errno : EIO);
        }
        rest.remove_prefix(static_cast<std::size_t>(wrote));
    }
    // A program that reads it as a stream starts at the beginning.
    if (::lseek(fd_.Get(), 0, SEEK_SET) != 0) {
        FailHanding(errno);
    }
    // Sealed: what the program reads is exactly what was handed, however late it reads it.
    if (::fcntl(fd_.Get(), F_ADD_SEALS, kSeals) != 0) {
        FailHanding(errno);
    }
    // Inherited by the program started next; the handle goes with this object right after.
    if (::fcntl(fd_.Get(), F_SETFD, 0) != 0) {
        FailHanding(errno);
    }
}

std::string HandedFile::Read(int fd, std::size_t maxBytes, std::string_view what) {
    const auto fail = [&](const std::string& reason) -> std::string {
        throw core::FileError(std::string(kNotReceived) + " " + std::string(what) + ": " + reason);
    };
    // Takes ownership before any check, so each return or throw below closes the descriptor.
    UniqueFd handed(fd);
    struct stat st {};
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        return fail(kNotAFile);
    }
    ::fcntl(fd, F_SETFD, FD_CLOEXEC);  // not handed on to anything this program starts
    if (!S_ISREG(st.st_mode)) {
        return fail(kNotAFile);
    }
    // Checked before the string is allocated, so an oversized file costs no memory.
    if (static_cast<std::uint64_t>(st.st_size) > maxBytes) {
        return fail(kTooBig);
    }
    std::string bytes(static_cast<std::size_t>(st.st_size), '\0');
    std::size_t done = 0;
    while (done < bytes.size()) {
        // Reads at its own offset, so the position shared with the parent does not matter.
        const ssize_t got = ::pread(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            return fail(ErrnoReason(errno));
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    // Shorter than st_size only when the file ended early.
    bytes.resize(done);
    return bytes;
}

}  // namespace fileio
