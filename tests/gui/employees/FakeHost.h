#pragma once
// A stand-in for the main window: the table, and saving and loading through the real schedule
// file code, with every call recorded.
#include <string>
#include <vector>

#include <QString>

#include "employees/EmployeesHost.h"
#include "core/ScheduleTable.h"
#include "fileio/StartDirectory.h"

class FakeHost : public EmployeesHost {
public:
    struct Call {
        std::string kind;  // "save" or "load"
        QString path;
        bool operator==(const Call&) const = default;
    };

    explicit FakeHost(QString startDirectory) : startDirectory_(std::move(startDirectory)) {}

    core::ScheduleTable& Table() override { return table; }
    void SaveWorkSchedule(const QString& path) override;
    void LoadWorkSchedule(const QString& path) override;
    const fileio::StartDirectory& StartFolder() const override { return startDirectory_; }

    core::ScheduleTable table;
    std::vector<Call> calls;

private:
    fileio::StartDirectory startDirectory_;
};
