#include "fileio/UniqueFd.h"

#include <cerrno>
#include <utility>

#include <unistd.h>

namespace fileio {

UniqueFd::UniqueFd(UniqueFd&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        Close();
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

UniqueFd::~UniqueFd() { Close(); }

int UniqueFd::Close() {
    if (fd_ < 0) {
        return 0;
    }
    const int result = ::close(std::exchange(fd_, -1));
    // On Linux the descriptor is gone even when close is interrupted.
    return result == 0 || errno == EINTR ? 0 : errno;
}

}  // namespace fileio
