#pragma once
// What an employees window needs of the main window: the schedule table, loading and saving
// a schedule file (with everything the main window does around them), and the start directory.
#include <QString>

namespace core {
class ScheduleTable;
}

class EmployeesHost {
public:
    virtual ~EmployeesHost() = default;
    virtual core::ScheduleTable& Table() = 0;
    virtual void SaveSchedule(const QString& path) = 0;
    virtual void LoadSchedule(const QString& path) = 0;
    virtual QString StartDirectory() const = 0;
};
