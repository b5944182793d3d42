#pragma once
// Driving an employees window the way a user does: real key events into the grid and its
// in-place editor.
#include <QString>

class QLineEdit;
namespace employees {
class EmployeesWindow;
}  // namespace employees
using employees::EmployeesWindow;

// Makes (column, row) of the grid current and opens its editor with F2 (the text selected).
QLineEdit* StartEditing(EmployeesWindow* form, int column, int row);
// The editor open in the grid, or null.
QLineEdit* OpenEditor(EmployeesWindow* form);
// One key press and release per character (a surrogate pair as one), as a keyboard types it.
void TypeText(QLineEdit* editor, const QString& text);
// Edits the cell, replacing its text, and ends the edit with Enter unless `leaveOpen`.
void TypeIntoCell(EmployeesWindow* form, int column, int row, const QString& text, bool leaveOpen = false);
// Pastes `text` into the editor with Ctrl+V.
void PasteText(QLineEdit* editor, const QString& text);
