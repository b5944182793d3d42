#pragma once
// A look at a file's identity that never holds up the window: a file of up to kQuickBytes is
// looked at at once (a schedule is a few kilobytes), a longer one on a worker thread, whose answer
// comes back through the event loop of the thread that asked. Meanwhile the window goes on
// serving its keys, a save among them. A look asked anew, or cancelled, is never answered.
#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>
#include <QString>

#include "fileio/FileIdentity.h"

namespace fileio {

class DiskLook : public QObject {
    Q_OBJECT

public:
    static constexpr std::uint64_t kQuickBytes = std::uint64_t{1} << 20;
    using Answer = std::function<void(const FileIdentity& identity)>;

    explicit DiskLook(QObject* parent = nullptr);
    ~DiskLook() override;
    DiskLook(const DiskLook&) = delete;
    DiskLook& operator=(const DiskLook&) = delete;

    // Looks at `path`; `answer` gets what was found, at once or later on this object's thread.
    void Start(const QString& path, Answer answer);
    // No look started before is answered any more.
    void Cancel();
    // A look is under way on the worker thread.
    bool Running() const { return running_; }

    // For tests: `gate` runs on the worker thread before each look there, and may hold it. The
    // previous gate is given back.
    static std::function<void()> SetWorkerGate(std::function<void()> gate);

private:
    struct Mailbox;

    std::shared_ptr<Mailbox> mailbox_;
    std::uint64_t asked_ = 0;  // the number of the last look asked
    bool running_ = false;
};

}  // namespace fileio
