#pragma once
// A real short write without privileges: while it lives, no file of this process may grow past
// `bytes`, and a write beyond that fails instead of raising SIGXFSZ. The old limit and signal
// handling come back when it goes, so keep it to the one call that is to fail.
#include <csignal>

#include <sys/resource.h>

class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit saved_{};
    void (*savedHandler_)(int) = nullptr;
};
