#pragma once
// The file side of the main window's commands: how to open a schedule that someone else holds,
// saving into the open file or under another name, the question before unsaved work is set
// aside (edits waiting in open employees windows included), and the offer to read again a file
// changed on disk. Every question goes through the platform seams; errors are thrown to the
// handler that called.
#include <optional>

#include <QString>

#include "document/ScheduleDocument.h"

class QWidget;

namespace employees {
class EmployeesWindows;
}  // namespace employees

class FileCommands {
public:
    // `employees`: the employees windows whose edits count as the schedule's.
    FileCommands(QWidget& window, document::ScheduleDocument& document, employees::EmployeesWindows& employees);

    // How to open `path`: for editing when nobody else holds it, otherwise as the user answers
    // «График «…» открыт пользователем …»; nothing when the user cancels.
    std::optional<document::OpenMode> HowToOpen(const QString& path);
    // "Сохранить график": asks the name; false when nothing was saved.
    bool SaveWithDialog();
    // "Сохранить": into the open file (never a read-only one, and a file someone changed only
    // when the user says so), or through the dialog when there is none.
    bool SaveCurrent();
    // Asks about unsaved changes, edits waiting in employees windows included; false when the
    // schedule must stay (cancelled, or not saved).
    bool MaySetScheduleAside();
    // Offers to read the open file again after someone changed it, when nothing here is unsaved;
    // true when it was read again.
    bool OfferReload();

private:
    // A save in place of `path` stopped half-way is put right before the file is read, and the
    // user told what was done.
    void PutRightInterruptedSave(const QString& path);
    // Saves into the open file `path`, asking first when someone else changed it meanwhile.
    bool SaveOverOpenFile(const QString& path);
    bool RefuseReadOnlySave(const QString& path);

    QWidget& window_;
    document::ScheduleDocument& document_;
    employees::EmployeesWindows& employees_;
};
