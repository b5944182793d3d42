#pragma once
// For tests: every look at a file on the disk look's worker thread waits at its start until
// released, so that a test can act while a look is under way. The gate goes with the object, and
// no look is left running.
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

#include <QThreadPool>

#include "fileio/DiskLook.h"

namespace testsupport {

class HeldDiskLook {
public:
    HeldDiskLook() {
        before_ = fileio::DiskLook::SetWorkerGate([state = state_] {
            std::unique_lock lock(state->mutex);
            state->opened.wait(lock, [&] { return state->open; });
        });
    }
    ~HeldDiskLook() {
        Release();
        QThreadPool::globalInstance()->waitForDone();
        fileio::DiskLook::SetWorkerGate(before_);
    }
    HeldDiskLook(const HeldDiskLook&) = delete;
    HeldDiskLook& operator=(const HeldDiskLook&) = delete;

    void Release() {
        {
            const std::lock_guard lock(state_->mutex);
            state_->open = true;
        }
        state_->opened.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
    std::function<void()> before_;
};

}  // namespace testsupport
