#include "EmployeesCommand.h"

#include <vector>

#include <QCoreApplication>
#include <QPointer>

#include "EmployeesHost.h"
#include "Seams.h"
#include "TForm2.h"

namespace employees {

namespace {

std::vector<QPointer<TForm2>>& Windows() {
    static std::vector<QPointer<TForm2>> windows;
    return windows;
}

// The application owns every employees window: none is deleted on close, all go when it ends.
void KeepUntilExit(TForm2* window) {
    static bool connected = false;
    if (!connected) {
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit,
                         QCoreApplication::instance(), &DiscardWindows);
        connected = true;
    }
    Windows().emplace_back(window);
}

}  // namespace

TForm2* N3Click(EmployeesHost& host) {
    auto* window = new TForm2(host);
    KeepUntilExit(window);
    window->show();
    platform::CurrentSeams().pause(platform::kPauseMs);
    window->Fill(host.Table());
    return window;
}

void DiscardWindows() {
    std::vector<QPointer<TForm2>> windows;
    windows.swap(Windows());
    // Deleting a window, shown or not, sends it no close event.
    for (const QPointer<TForm2>& window : windows) {
        delete window.data();
    }
}

}  // namespace employees
