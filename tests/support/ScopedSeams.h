#pragma once
// The platform seams as a test found them, put back when the guard goes out of scope.
#include "platform/Seams.h"

namespace testsupport {

class ScopedSeams {
public:
    ScopedSeams() : saved_(platform::CurrentSeams()) {}
    ScopedSeams(const ScopedSeams&) = delete;
    ScopedSeams& operator=(const ScopedSeams&) = delete;
    ~ScopedSeams() { platform::CurrentSeams() = saved_; }

private:
    platform::Seams saved_;
};

}  // namespace testsupport
