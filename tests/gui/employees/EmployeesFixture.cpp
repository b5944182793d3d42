/*
 * Gives each test a temporary current directory, a fresh schedule document, and seams that note
 * pauses and error messages in vectors the test can read. Teardown resets the seams and restores
 * the previous directory.
 */
#include "tests/gui/employees/EmployeesFixture.h"

#include <QCoreApplication>
#include <QUndoStack>

#include "employees/EmployeesCommand.h"
#include "fileio/StartDirectory.h"
#include "fileio/TextCodec.h"
#include "platform/Seams.h"

void EmployeesFixture::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    previousDirectory_ = QDir::currentPath();
    QDir::setCurrent(dir_.path());
    platform::Seams& seams = platform::CurrentSeams();
    seams.pause = [this](int milliseconds) { pauses_.push_back(milliseconds); };
    seams.showError = [this](QWidget*, const QString& message) { errors_.push_back(message); };
    document_ = std::make_unique<document::ScheduleDocument>();
}

void EmployeesFixture::TearDown() {
    // The document must outlive the windows opened on it, so they go first and pending events run
    // while it still exists.
    windows_.Discard();
    Deliver();
    document_.reset();
    platform::ResetSeams();
    QDir::setCurrent(previousDirectory_);
}

EmployeesWindow* EmployeesFixture::Open() { return windows_.Open(*document_, fileio::StartDirectory(dir_.path())); }

void EmployeesFixture::Plant(int column, int row, const std::string& text) {
    // The caller passes CP1251 bytes; EditField is handed the same text as UTF-8.
    document_->EditField(column, row, fileio::FromCp1251(text).toStdString());
}

int EmployeesFixture::Steps() const { return document_->History()->count(); }

void EmployeesFixture::Deliver() { QCoreApplication::processEvents(); }

std::string EmptyLine() { return std::string(25, ';') + "\r\n"; }
