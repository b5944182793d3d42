#include "employees/EmployeesCommand.h"

#include <QCoreApplication>

#include "employees/EmployeesWindow.h"
#include "platform/Seams.h"

namespace employees {

EmployeesWindows::EmployeesWindows() {
    // The program ends through its message loop: the windows go before anything else does.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &EmployeesWindows::Discard);
}

EmployeesWindows::~EmployeesWindows() { Discard(); }

EmployeesWindow* EmployeesWindows::Open(document::ScheduleDocument& document,
                                        const fileio::StartDirectory& startFolder) {
    auto* window = new EmployeesWindow(document, startFolder);
    windows_.emplace_back(window);
    window->show();
    platform::CurrentSeams().pause(platform::kPauseMs);
    window->Fill(document.Plan());
    return window;
}

void EmployeesWindows::Discard() {
    std::vector<QPointer<EmployeesWindow>> windows;
    windows.swap(windows_);
    // Deleting a window, shown or not, sends it no close event.
    for (const QPointer<EmployeesWindow>& window : windows) {
        delete window.data();
    }
}

std::vector<QPointer<EmployeesWindow>> EmployeesWindows::Waiting(const document::ScheduleDocument& document) const {
    std::vector<QPointer<EmployeesWindow>> waiting;
    for (const QPointer<EmployeesWindow>& window : windows_) {
        if (window && window->isVisible() && window->Document() == &document && window->HasEdits()) {
            waiting.push_back(window);
        }
    }
    return waiting;
}

bool EmployeesWindows::HasPendingEdits(const document::ScheduleDocument& document) const {
    return !Waiting(document).empty();
}

bool EmployeesWindows::TakePendingEdits(const document::ScheduleDocument& document) {
    for (const QPointer<EmployeesWindow>& window : Waiting(document)) {
        // Closed as the user closes it: its close steps run, and a failure keeps it open.
        if (window && !window->close()) {
            return false;
        }
    }
    return true;
}

void EmployeesWindows::DropPendingEdits(const document::ScheduleDocument& document) {
    for (const QPointer<EmployeesWindow>& window : Waiting(document)) {
        delete window.data();
    }
    std::erase_if(windows_, [](const QPointer<EmployeesWindow>& window) { return window.isNull(); });
}

}  // namespace employees
