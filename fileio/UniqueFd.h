#pragma once
// An open file descriptor that is closed when it goes.

namespace fileio {

class UniqueFd {
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd) : fd_(fd) {}
    UniqueFd(UniqueFd&& other) noexcept;
    UniqueFd& operator=(UniqueFd&& other) noexcept;
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    ~UniqueFd();

    int Get() const { return fd_; }
    bool Valid() const { return fd_ >= 0; }
    // Closes now; 0, or the errno of a failed close (a late write error can show up only here).
    int Close();

private:
    int fd_ = -1;
};

}  // namespace fileio
