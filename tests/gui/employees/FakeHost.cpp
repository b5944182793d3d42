#include "tests/gui/employees/FakeHost.h"

#include "fileio/FileStore.h"
#include "core/ScheduleFile.h"

void FakeHost::SaveSchedule(const QString& path) {
    calls.push_back({"save", path});
    core::SaveFileSafely(path, core::SaveSchedule(table));
}

void FakeHost::LoadSchedule(const QString& path) {
    calls.push_back({"load", path});
    core::LoadSchedule(table, core::ReadScheduleFile(path));
}
