#include "tests/gui/employees/EmployeesFixture.h"

#include <QCoreApplication>
#include <QFile>

#include "employees/EmployeesCommand.h"
#include "platform/Seams.h"
#include "fileio/TextCodec.h"

void EmployeesFixture::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    previousDirectory_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    platform::Seams& seams = platform::CurrentSeams();
    seams.pause = [this](int milliseconds) { pauses_.push_back(milliseconds); };
    seams.showError = [this](QWidget*, const QString& message) { errors_.push_back(message); };
    host_ = std::make_unique<FakeHost>(dir_.path());
}

void EmployeesFixture::TearDown() {
    employees::DiscardWindows();
    Deliver();
    platform::ResetSeams();
    QDir::setCurrent(previousDirectory_);
}

EmployeesWindow* EmployeesFixture::Open() { return employees::OpenEmployeesWindow(*host_); }

void EmployeesFixture::Deliver() { QCoreApplication::processEvents(); }

std::string NumberedEmptyLine(int row) { return std::to_string(row) + std::string(25, ';') + "\r\n"; }
