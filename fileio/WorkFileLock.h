#pragma once
// Holds a work file for one save-and-reload, so that two copies of the program started in the
// same folder never read each other's file. The lock is the system's own lock (flock) on a
// file "<work file>.lock" beside the work file: it ends with the process, so a copy that
// crashed leaves nothing that blocks the next one. The lock file is opened without following
// a link and must be a regular file; the program never writes into it.
//
//     const WorkFileLock lock(workFile);   // throws core::FileError when busy or impossible
//     SaveWorkFile(workFile, bytes);
//     const core::ScheduleLines lines = ReadWorkScheduleFile(workFile);
#include <chrono>

#include <QString>

#include "core/Errors.h"
#include "fileio/PathInFolder.h"
#include "fileio/UniqueFd.h"

namespace fileio {

class WorkFileLock {
public:
    static constexpr std::chrono::milliseconds kWait{2000};

    // The lock stayed taken for the whole wait.
    class Busy : public core::FileError {
    public:
        using core::FileError::FileError;
    };

    // Takes the lock, waiting up to `wait` while another copy holds it. Throws Busy
    // "Файл «…/temp.st» занят другой копией программы" after the wait, or core::FileError
    // "Не удалось занять файл «…/temp.st.lock»: <reason>" when the lock file cannot be used.
    explicit WorkFileLock(const QString& workFilePath, std::chrono::milliseconds wait = kWait);
    WorkFileLock(const WorkFileLock&) = delete;
    WorkFileLock& operator=(const WorkFileLock&) = delete;
    // Removes the lock file and lets the next copy in.
    ~WorkFileLock();

    static QString LockFilePath(const QString& workFilePath);

private:
    PathInFolder file_;
    UniqueFd lock_;
};

}  // namespace fileio
