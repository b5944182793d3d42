#pragma once
// The "Сотрудники" command: a new employees window, each time, filled from the open schedule;
// and what the main window asks of the windows still open before it sets its schedule aside.
#include <vector>

#include <QObject>
#include <QPointer>

namespace document {
class ScheduleDocument;
}  // namespace document
namespace fileio {
class StartDirectory;
}  // namespace fileio

namespace employees {

class EmployeesWindow;

// The employees windows the main window opened: each is a window of its own, never deleted by a
// close, and all go, without their close steps, when the program ends or the main window goes.
class EmployeesWindows : public QObject {
    Q_OBJECT

public:
    EmployeesWindows();
    ~EmployeesWindows() override;

    // Creates and shows a new employees window, pauses, fills it. Returns the window.
    EmployeesWindow* Open(document::ScheduleDocument& document, const fileio::StartDirectory& startFolder);

    // Destroys every employees window without running its close steps, as the program does when
    // it ends: no grid is taken over, no work file is written.
    void Discard();

    // Whether an open employees window of `document` holds edits not taken in yet.
    bool HasPendingEdits(const document::ScheduleDocument& document) const;
    // Closes every open employees window of `document` that holds edits, each taking its edits in;
    // false when one could not (its reason shown, it stays open with the rest).
    bool TakePendingEdits(const document::ScheduleDocument& document);
    // Discards the open employees windows of `document` that hold edits, without their close steps.
    void DropPendingEdits(const document::ScheduleDocument& document);

private:
    // The open windows of `document` that hold edits.
    std::vector<QPointer<EmployeesWindow>> Waiting(const document::ScheduleDocument& document) const;

    std::vector<QPointer<EmployeesWindow>> windows_;
};

}  // namespace employees
