#pragma once
// Opens the schedule files named at start in the main window. The first one is opened as
// «Открыть график» opens a chosen file, the pause included; a name that is no plain file gets a
// message naming the file and the reason (the dialog never offers such a name, a command line
// can). Only one schedule is open at a time: the other files are named in a message.
#include <QStringList>

namespace window {
class ScheduleWindow;
}  // namespace window

namespace app {

void OpenStartFiles(window::ScheduleWindow& window, const QStringList& files);

}  // namespace app
