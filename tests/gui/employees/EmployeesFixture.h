#pragma once
// A start directory of its own (the current directory while the test runs), seams that record
// pauses and messages, and a fake main window.
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "tests/gui/employees/FakeHost.h"
#include "tests/gui/GuiTestSupport.h"

class EmployeesWindow;

class EmployeesFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    EmployeesWindow* Open();
    QString WorkFile() const { return dir_.path() + "/temp.st"; }
    // Delivers the messages queued by typing.
    static void Deliver();

    QTemporaryDir dir_;
    QString previousDirectory_;
    std::unique_ptr<FakeHost> host_;
    std::vector<int> pauses_;
    std::vector<QString> errors_;
};

// "r" followed by 25 ";" and CR LF: a row the employees window wrote with nothing in it.
std::string NumberedEmptyLine(int row);
