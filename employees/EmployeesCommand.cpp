#include "employees/EmployeesCommand.h"

#include <vector>

#include <QCoreApplication>
#include <QPointer>

#include "employees/EmployeesWindow.h"
#include "platform/Seams.h"

namespace employees {

namespace {

std::vector<QPointer<EmployeesWindow>>& Windows() {
    static std::vector<QPointer<EmployeesWindow>> windows;
    return windows;
}

// The application owns every employees window: none is deleted on close, all go when it ends.
void KeepUntilExit(EmployeesWindow* window) {
    static bool connected = false;
    if (!connected) {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, QCoreApplication::instance(),
                         &DiscardWindows);
        connected = true;
    }
    Windows().emplace_back(window);
}

// The open windows of `document` that hold edits.
std::vector<QPointer<EmployeesWindow>> Waiting(const document::ScheduleDocument& document) {
    std::vector<QPointer<EmployeesWindow>> waiting;
    for (const QPointer<EmployeesWindow>& window : Windows()) {
        if (window && window->isVisible() && window->Document() == &document && window->HasEdits()) {
            waiting.push_back(window);
        }
    }
    return waiting;
}

}  // namespace

EmployeesWindow* OpenEmployeesWindow(document::ScheduleDocument& document, const fileio::StartDirectory& startFolder) {
    auto* window = new EmployeesWindow(document, startFolder);
    KeepUntilExit(window);
    window->show();
    platform::CurrentSeams().pause(platform::kPauseMs);
    window->Fill(document.Plan());
    return window;
}

void DiscardWindows() {
    std::vector<QPointer<EmployeesWindow>> windows;
    windows.swap(Windows());
    // Deleting a window, shown or not, sends it no close event.
    for (const QPointer<EmployeesWindow>& window : windows) {
        delete window.data();
    }
}

bool HasPendingEdits(const document::ScheduleDocument& document) { return !Waiting(document).empty(); }

bool TakePendingEdits(const document::ScheduleDocument& document) {
    for (const QPointer<EmployeesWindow>& window : Waiting(document)) {
        // Closed as the user closes it: its close steps run, and a failure keeps it open.
        if (window && !window->close()) {
            return false;
        }
    }
    return true;
}

void DropPendingEdits(const document::ScheduleDocument& document) {
    for (const QPointer<EmployeesWindow>& window : Waiting(document)) {
        delete window.data();
    }
    std::erase_if(Windows(), [](const QPointer<EmployeesWindow>& window) { return window.isNull(); });
}

}  // namespace employees
