#pragma once
// The "Сотрудники" command: a new employees window, each time, filled from the table.
class EmployeesHost;
class EmployeesWindow;

namespace employees {

// Creates and shows a new employees window owned by the application, pauses, fills it.
// Returns the window created last.
EmployeesWindow* OpenEmployeesWindow(EmployeesHost& host);

// Destroys every employees window without running its close steps, as the program does when
// it ends (on QCoreApplication::aboutToQuit): no grid is taken over, no work file is written.
void DiscardWindows();

}  // namespace employees
