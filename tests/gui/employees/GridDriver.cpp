/*
 * Sends keys to the grid to open an editor, then to that editor, found among the visible line
 * edits in the grid's viewport.
 */
#include "tests/gui/employees/GridDriver.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "employees/EmployeesWindow.h"

QLineEdit* OpenEditor(EmployeesWindow* form) {
    // A closed editor can linger as a hidden child until its deferred deletion runs, so only a
    // visible one counts.
    for (QLineEdit* editor : form->Grid()->viewport()->findChildren<QLineEdit*>()) {
        if (editor->isVisible()) {
            return editor;
        }
    }
    return nullptr;
}

QLineEdit* StartEditing(EmployeesWindow* form, int column, int row) {
    QTableWidget* grid = form->Grid();
    // Callers count from 1, the widget from 0: column 3, row 2 becomes setCurrentCell(1, 2).
    grid->setCurrentCell(row - 1, column - 1);
    QTest::keyClick(grid, Qt::Key_F2);
    return OpenEditor(form);
}

void TypeText(QLineEdit* editor, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A high surrogate takes the next unit with it; one at the very end of the text goes
        // alone.
        const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
        const QString character = text.mid(i, length);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(editor, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, character);
        QApplication::sendEvent(editor, &release);
        i += length - 1;
    }
}

void TypeIntoCell(EmployeesWindow* form, int column, int row, const QString& text, bool leaveOpen) {
    QLineEdit* editor = StartEditing(form, column, row);
    if (editor == nullptr) {
        ADD_FAILURE() << "no editor opened on cell (" << column << ", " << row << ")";
        return;
    }
    // An empty `text` sends no keys, so the old text then stays, merely selected.
    editor->selectAll();
    TypeText(editor, text);
    if (!leaveOpen) {
        QTest::keyClick(editor, Qt::Key_Return);
    }
}

void PasteText(QLineEdit* editor, const QString& text) {
    QApplication::clipboard()->setText(text);
    QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
}
