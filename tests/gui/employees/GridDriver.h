#pragma once
// Driving an employees window the way a user does: real key events into the grid and its
// in-place editor.
#include <QString>

class QLineEdit;
class TForm2;

// Makes (column, row) of the grid current and opens its editor with F2 (the text selected).
QLineEdit* StartEditing(TForm2* form, int column, int row);
// The editor open in the grid, or null.
QLineEdit* OpenEditor(TForm2* form);
// One key press and release per character (a surrogate pair as one), as a keyboard types it.
void TypeText(QLineEdit* editor, const QString& text);
// Edits the cell, replacing its text, and ends the edit with Enter unless `leaveOpen`.
void TypeIntoCell(TForm2* form, int column, int row, const QString& text, bool leaveOpen = false);
// Pastes `text` into the editor with Ctrl+V.
void PasteText(QLineEdit* editor, const QString& text);
