/*
 * Each call is recorded before the file is touched, so a save or load that throws still shows in
 * `calls`.
 */
#include "tests/gui/employees/FakeHost.h"

#include "fileio/FileStore.h"
#include "core/ScheduleFile.h"

void FakeHost::SaveWorkSchedule(const QString& path) {
    calls.push_back({"save", path});
    fileio::SaveWorkFile(path, core::SaveSchedule(table));
}

void FakeHost::LoadWorkSchedule(const QString& path) {
    calls.push_back({"load", path});
    core::LoadSchedule(table, fileio::ReadWorkScheduleFile(path));
}
