#include "fileio/DiskLook.h"

#include <mutex>
#include <utility>

#include <sys/stat.h>

#include <QFile>
#include <QThreadPool>

namespace fileio {

namespace {

std::mutex& GateMutex() {
    static std::mutex mutex;
    return mutex;
}

std::function<void()>& Gate() {
    static std::function<void()> gate;
    return gate;
}

// A file past the quick size, or one whose size cannot be told cheaply, is looked at apart.
bool QuickToLookAt(const QString& path) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) != 0 ||
           (S_ISREG(info.st_mode) && static_cast<std::uint64_t>(info.st_size) <= DiskLook::kQuickBytes);
}

}  // namespace

// What the worker reaches the asking object through: emptied when the object goes, so that a
// late answer is dropped rather than sent to nothing.
struct DiskLook::Mailbox {
    std::mutex mutex;
    DiskLook* owner = nullptr;
};

DiskLook::DiskLook(QObject* parent) : QObject(parent), mailbox_(std::make_shared<Mailbox>()) { mailbox_->owner = this; }

DiskLook::~DiskLook() {
    const std::lock_guard lock(mailbox_->mutex);
    mailbox_->owner = nullptr;
}

void DiskLook::Start(const QString& path, Answer answer) {
    const std::uint64_t number = ++asked_;
    if (QuickToLookAt(path)) {
        running_ = false;
        answer(FileIdentity::Of(path));
        return;
    }
    running_ = true;
    QThreadPool::globalInstance()->start([mailbox = mailbox_, path, number, answer = std::move(answer)] {
        std::function<void()> gate;
        {
            const std::lock_guard lock(GateMutex());
            gate = Gate();
        }
        if (gate) {
            gate();
        }
        const FileIdentity found = FileIdentity::Of(path);
        const std::lock_guard lock(mailbox->mutex);
        if (mailbox->owner == nullptr) {
            return;
        }
        // Delivered on the owner's thread, and dropped with the owner should it go first.
        QMetaObject::invokeMethod(
            mailbox->owner,
            [owner = mailbox->owner, number, answer, found] {
                if (owner->asked_ != number) {
                    return;  // asked anew or cancelled meanwhile
                }
                owner->running_ = false;
                answer(found);
            },
            Qt::QueuedConnection);
    });
}

void DiskLook::Cancel() {
    ++asked_;
    running_ = false;
}

std::function<void()> DiskLook::SetWorkerGate(std::function<void()> gate) {
    const std::lock_guard lock(GateMutex());
    return std::exchange(Gate(), std::move(gate));
}

}  // namespace fileio
