#pragma once
// The "Сотрудники" command: a new employees window, each time, filled from the open schedule;
// and what the main window asks of the windows still open before it sets its schedule aside.
class EmployeesWindow;

namespace document {
class ScheduleDocument;
}  // namespace document
namespace fileio {
class StartDirectory;
}  // namespace fileio

namespace employees {

// Creates and shows a new employees window owned by the application, pauses, fills it.
// Returns the window created last.
EmployeesWindow* OpenEmployeesWindow(document::ScheduleDocument& document, const fileio::StartDirectory& startFolder);

// Destroys every employees window without running its close steps, as the program does when
// it ends (on QCoreApplication::aboutToQuit): no grid is taken over, no work file is written.
void DiscardWindows();

// Whether an open employees window of `document` holds edits not taken in yet.
bool HasPendingEdits(const document::ScheduleDocument& document);
// Closes every open employees window of `document` that holds edits, each taking its edits in;
// false when one could not (its reason shown, it stays open with the rest).
bool TakePendingEdits(const document::ScheduleDocument& document);
// Discards the open employees windows of `document` that hold edits, without their close steps.
void DropPendingEdits(const document::ScheduleDocument& document);

}  // namespace employees
