#pragma once
// The mark that a schedule is open for editing: a lock file ".~lock.<name>#" in the schedule's
// folder, naming who opened it (user, computer, process, time). It is written to a file of its
// own first and then put in place in one step, so nobody ever reads half a lock; it is never
// written through a link standing at its name. The lock is advice between copies of the program,
// not a barrier: a folder that takes no new file (read-only, no permission) simply gets no lock.
//
//     if (auto other = ScheduleLock::ReadOwner(path); other && !ScheduleLock::IsStale(*other)) ...ask
//     std::optional<ScheduleLock> lock = ScheduleLock::Acquire(path, ScheduleLock::Take::IfFree);
#include <optional>
#include <string>

#include <QDateTime>
#include <QString>

#include "fileio/UniqueFd.h"

namespace fileio {

struct LockOwner {
    QString user;
    QString host;
    qint64 pid = 0;
    QDateTime since;
    QString token;  // tells two schedules open in one process apart
};

class ScheduleLock {
public:
    enum class Take {
        IfFree,    // only where no live holder's lock stands; a stale or unreadable one is replaced
        TakeOver,  // replaces whatever lock stands: the user chose to open the schedule all the same
    };

    // ".~lock.<name>#" beside the schedule; beside the real file when the path is a link to it.
    static QString LockPath(const QString& schedulePath);
    // Who the lock beside the schedule names; nothing when there is none or it cannot be read
    // (a link, a folder, a text of no lock).
    static std::optional<LockOwner> ReadOwner(const QString& schedulePath);
    // The holder is known to be gone: a process of this computer that no longer runs.
    static bool IsStale(const LockOwner& owner);

    // Puts a lock of this process beside the schedule. Nothing when the folder takes no file,
    // or when a live holder has it and `how` is IfFree; never an error.
    static std::optional<ScheduleLock> Acquire(const QString& schedulePath, Take how);

    ScheduleLock(ScheduleLock&& other) noexcept = default;
    ScheduleLock& operator=(ScheduleLock&& other) noexcept;
    ScheduleLock(const ScheduleLock&) = delete;
    ScheduleLock& operator=(const ScheduleLock&) = delete;
    // Removes the lock file, unless someone has taken it over meanwhile.
    ~ScheduleLock();

    const LockOwner& Owner() const { return owner_; }
    const QString& Path() const { return path_; }
    // Whether `owner` is this lock.
    bool Is(const LockOwner& owner) const { return owner.token == owner_.token; }

private:
    ScheduleLock(UniqueFd folder, std::string name, QString path, LockOwner owner);
    void Release();

    UniqueFd folder_;
    std::string name_;  // the lock file's name in folder_
    QString path_;
    LockOwner owner_;
};

}  // namespace fileio
