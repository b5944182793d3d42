#pragma once
// A start directory of its own (the current directory while the test runs), seams that record
// pauses and messages, and the open schedule the employees windows edit, without a main window.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include "core/ScheduleTable.h"
#include "document/ScheduleDocument.h"
#include "employees/EmployeesCommand.h"
#include "tests/gui/GuiTestSupport.h"

namespace employees {
class EmployeesWindow;
}  // namespace employees
using employees::EmployeesWindow;

class EmployeesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // "Сотрудники" for the schedule, with the work file in the test's start directory.
    EmployeesWindow* Open();
    // A cell of the schedule written before or while a window is open; a step of its own.
    void Plant(int column, int row, const std::string& text);
    core::ScheduleTable Table() const { return document_->Table(); }
    int Steps() const;
    QString WorkFile() const { return dir_.path() + "/temp.st"; }
    // Delivers the messages queued by typing.
    static void Deliver();

    QTemporaryDir dir_;
    QString previousDirectory_;
    std::unique_ptr<document::ScheduleDocument> document_;
    employees::EmployeesWindows windows_;
    std::vector<int> pauses_;
    std::vector<QString> errors_;
};

// 25 ";" and CR LF: a row of the work file with nothing in it.
std::string EmptyLine();
