#pragma once
// The employees window's grid as a spreadsheet: Delete and Backspace empty the selected cells,
// Ctrl+C and Ctrl+X copy (and cut) a range as tab-separated lines, Ctrl+V pastes such lines from
// the current cell on (one text fills every selected cell), each as one edit that Ctrl+Z takes
// back and Ctrl+Y (Ctrl+Shift+Z) redoes, as it does a cell's typing. A date cell's editor
// holding a date the calendar does not have stays where it is: the pointer and the keys that
// would move elsewhere are refused with the reason until the text is a date or empty.
#include <QTableWidget>

class QUndoStack;

namespace employees {

class CellDelegate;

class EmployeesGridView : public QTableWidget {
    Q_OBJECT

public:
    EmployeesGridView(int rows, int columns, QWidget* parent);

    CellDelegate* Delegate() const { return delegate_; }

signals:
    // A typed or pasted text was refused; the message says why.
    void TextRefused(const QString& message);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

protected slots:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    // Whether an open editor holds a date it refuses to leave; says so at the editor.
    bool EditorHoldsOn();
    void ClearSelected();
    void CopySelected() const;
    void Paste();
    void PushCellEdit(const QModelIndex& cell, const QString& before);
    // The selected cells the user may edit, in the model's row and column order.
    QModelIndexList EditableSelection() const;

    CellDelegate* delegate_;
    QUndoStack* history_;
};

}  // namespace employees
