#pragma once
// Turns the request the viewer is given into the window that answers it.
#include <memory>

#include <QByteArray>
#include <QString>
#include <QStringList>

class QWidget;

namespace viewer {

class ViewerLauncher {
public:
    // The viewer's start: with core::kHandoverOption and a file number on its command line, the
    // request (and the schedule of a print) the program handed it, read from that inherited file;
    // without, the request left in "hlp" in `workFolder` (open()). Throws ViewerError with the
    // message for the user.
    static std::unique_ptr<QWidget> start(const QStringList& arguments, const QString& workFolder,
                                          const QString& programFolder);
    // The bytes the program handed: the request file's text, then for a print the schedule's.
    static std::unique_ptr<QWidget> openHanded(const QByteArray& handed, const QString& programFolder);
    // Reads "hlp" in `workFolder`. A print request reads the whole schedule from `workFolder`,
    // or its print list when the schedule is missing or unreadable.
    static std::unique_ptr<QWidget> open(const QString& workFolder, const QString& programFolder);
    // A help request's text is read only from `programFolder`, where the viewer is installed:
    // one left in the work folder is never shown as the program's help.
};

}  // namespace viewer
