#pragma once
// Turns the request left in the working folder into the window that answers it.
#include <memory>

#include <QString>

class QWidget;

namespace viewer {

class ViewerLauncher {
public:
    // Reads "hlp" in `workFolder`. A print request reads the whole schedule from `workFolder`,
    // or its print list when the schedule is missing or unreadable; a help
    // request looks for its text in `workFolder` first, then in `programFolder`.
    // Throws ViewerError with the message for the user.
    static std::unique_ptr<QWidget> open(const QString& workFolder, const QString& programFolder);
};

}  // namespace viewer
