#pragma once
// What an employees window needs of the main window: the schedule table, saving and loading the
// work file (with everything the main window does around them), and the start directory.
#include <QString>

namespace core {
class ScheduleTable;
}  // namespace core
namespace fileio {
class StartDirectory;
}  // namespace fileio

class EmployeesHost {
public:
    virtual ~EmployeesHost() = default;
    virtual core::ScheduleTable& Table() = 0;
    // The work file is written and read as a work file: never through a link at its name.
    virtual void SaveWorkSchedule(const QString& path) = 0;
    virtual void LoadWorkSchedule(const QString& path) = 0;
    virtual const fileio::StartDirectory& StartFolder() const = 0;
};
