#include "employees/EmployeesCommand.h"

#include <vector>

#include <QCoreApplication>
#include <QPointer>

#include "employees/EmployeesHost.h"
#include "platform/Seams.h"
#include "employees/EmployeesWindow.h"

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
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         QCoreApplication::instance(), &DiscardWindows);
        connected = true;
    }
    Windows().emplace_back(window);
}

}  // namespace

EmployeesWindow* OpenEmployeesWindow(EmployeesHost& host) {
    auto* window = new EmployeesWindow(host);
    KeepUntilExit(window);
    window->show();
    platform::CurrentSeams().pause(platform::kPauseMs);
    window->Fill(host.Table());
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

}  // namespace employees
