/*
 * Adds clipboard, clearing and undo to the employees table, and keeps an editor open while the
 * delegate says its date must be corrected. Clear, cut and paste gather their changes first and
 * push them on history_ as one GridCellsStep; an edit made in an editor arrives through the
 * delegate's CellEdited signal and becomes a step as well. Mouse presses in the cells or on the
 * headers, and requests to close the editor, first ask the delegate's KeepsOpen().
 */
#include "employees/EmployeesGridView.h"

#include <algorithm>
#include <optional>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QUndoStack>

#include "employees/CellDelegate.h"
#include "employees/GridCellsStep.h"

namespace employees {

namespace {

constexpr QChar kFieldSeparator = u'\t';
constexpr QChar kLineEnd = u'\n';
constexpr QChar kReturn = u'\r';
constexpr QChar kSpace = u' ';

bool IsMouseButtonEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::MouseButtonRelease;
}

// A cell's text as one field of a copied line: its own tabs and line breaks become spaces.
QString AsField(QString text) {
    for (QChar& c : text) {
        if (c == kFieldSeparator || c == kLineEnd || c == kReturn) {
            c = kSpace;
        }
    }
    return text;
}

// Tab-separated lines as a spreadsheet copies them; one closing line end is no line of its own.
std::vector<QStringList> Fields(QString text) {
    // A closing line end would otherwise add an empty last line, and a paste would empty the cells
    // under it. A carriage return before a line end is removed line by line below.
    if (text.endsWith(kLineEnd)) {
        text.chop(1);
    }
    std::vector<QStringList> lines;
    for (QString line : text.split(kLineEnd)) {
        if (line.endsWith(kReturn)) {
            line.chop(1);
        }
        lines.push_back(line.split(kFieldSeparator));
    }
    return lines;
}

}  // namespace

EmployeesGridView::EmployeesGridView(int rows, int columns, QWidget* parent)
    : QTableWidget(rows, columns, parent), delegate_(new CellDelegate(this)), history_(new QUndoStack(this)) {
    setItemDelegate(delegate_);
    connect(delegate_, &CellDelegate::TextRefused, this, &EmployeesGridView::TextRefused);
    connect(delegate_, &CellDelegate::CellEdited, this, &EmployeesGridView::PushCellEdit);
    horizontalHeader()->viewport()->installEventFilter(this);
    verticalHeader()->viewport()->installEventFilter(this);
}

// With no editor open, OpenCell() is invalid and indexWidget() returns null, so nothing is held.
// Asking has a visible effect: an editor that holds on gets its text selected and shows its hint.
bool EmployeesGridView::EditorHoldsOn() {
    QWidget* editor = indexWidget(delegate_->OpenCell());
    return editor != nullptr && delegate_->KeepsOpen(editor, true);
}

void EmployeesGridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
    // Escape gets through because the delegate clears the editor's user-edited mark before it asks
    // for the close. When the editor stays, the hint is dropped, so no neighbouring cell opens.
    if (!delegate_->KeepsOpen(editor, true)) {
        QTableWidget::closeEditor(editor, hint);
        return;
    }
    // A move elsewhere (an arrow key, a header) made another cell current: back to the editor's.
    const QModelIndex cell = delegate_->OpenCell();
    if (currentIndex() != cell) {
        selectionModel()->setCurrentIndex(cell, QItemSelectionModel::ClearAndSelect);
    }
    editor->setFocus();
}

bool EmployeesGridView::viewportEvent(QEvent* event) {
    // A click elsewhere would move the current cell away from an editor that must stay.
    if (IsMouseButtonEvent(event->type())) {
        QWidget* editor = indexWidget(delegate_->OpenCell());
        // The press, double click and release are all swallowed, but only the press asks for the
        // hint, so one click does not show it twice.
        if (editor != nullptr && delegate_->KeepsOpen(editor, event->type() == QEvent::MouseButtonPress)) {
            return true;
        }
    }
    return QTableWidget::viewportEvent(event);
}

// The headers' viewports are widgets of their own, so their presses do not pass through
// viewportEvent(). The constructor installs this filter on both.
bool EmployeesGridView::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == horizontalHeader()->viewport() || watched == verticalHeader()->viewport()) &&
        event->type() == QEvent::MouseButtonPress && EditorHoldsOn()) {
        return true;
    }
    return QTableWidget::eventFilter(watched, event);
}

void EmployeesGridView::keyPressEvent(QKeyEvent* event) {
    if (state() != EditingState) {
        // The keypad flag is masked out so that Delete on the numeric keypad works too.
        // Shift+Delete fails this test and can still match Cut where the platform binds it so.
        const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
        if ((event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) && modifiers == Qt::NoModifier) {
            ClearSelected();
            return;
        }
        if (event->matches(QKeySequence::Copy)) {
            CopySelected();
            return;
        }
        if (event->matches(QKeySequence::Cut)) {
            // Copying comes first because it reads the texts that clearing removes.
            CopySelected();
            ClearSelected();
            return;
        }
        if (event->matches(QKeySequence::Paste)) {
            Paste();
            return;
        }
        if (event->matches(QKeySequence::Undo)) {
            history_->undo();
            return;
        }
        if (event->matches(QKeySequence::Redo) || event->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            history_->redo();
            return;
        }
    }
    QTableWidget::keyPressEvent(event);
}

// Falls back to the current cell when nothing is selected, and drops read-only cells and hidden
// rows. The result is sorted by row, then column; Paste() relies on this to take the first entry
// as its origin.
QModelIndexList EmployeesGridView::EditableSelection() const {
    QModelIndexList cells = selectedIndexes();
    if (cells.isEmpty() && currentIndex().isValid()) {
        cells << currentIndex();
    }
    QModelIndexList editable;
    for (const QModelIndex& cell : cells) {
        if ((cell.flags() & Qt::ItemIsEditable) && !isRowHidden(cell.row())) {
            editable << cell;
        }
    }
    std::sort(editable.begin(), editable.end());
    return editable;
}

void EmployeesGridView::ClearSelected() {
    std::vector<GridCellsStep::Change> changes;
    for (const QModelIndex& cell : EditableSelection()) {
        const QString text = cell.data(Qt::EditRole).toString();
        // Cells already empty are skipped, so clearing an empty selection adds no undo step.
        if (!text.isEmpty()) {
            changes.push_back({cell.row(), cell.column(), text, QString()});
        }
    }
    if (!changes.empty()) {
        // push() runs the step's redo() at once, so no cell is written here directly.
        history_->push(new GridCellsStep(*this, std::move(changes)));
    }
}

void EmployeesGridView::CopySelected() const {
    const QModelIndexList cells = EditableSelection();
    if (cells.isEmpty()) {
        return;
    }
    // The copied block is the smallest rectangle around the selection, with empty fields for cells
    // outside it. Selecting row 0, column 0 and row 1, column 2 gives two lines of three fields:
    // the first text leads line one, the second ends line two.
    int top = cells.front().row();
    int bottom = top;
    int left = cells.front().column();
    int right = left;
    for (const QModelIndex& cell : cells) {
        top = std::min(top, cell.row());
        bottom = std::max(bottom, cell.row());
        left = std::min(left, cell.column());
        right = std::max(right, cell.column());
    }
    QStringList lines;
    for (int row = top; row <= bottom; ++row) {
        QStringList fields;
        for (int column = left; column <= right; ++column) {
            const QModelIndex cell = model()->index(row, column);
            fields << (cells.contains(cell) ? AsField(cell.data(Qt::EditRole).toString()) : QString());
        }
        lines << fields.join(kFieldSeparator);
    }
    QApplication::clipboard()->setText(lines.join(kLineEnd));
}

// Works in two phases: every pasted text is checked and collected in changes, and only then is one
// step pushed. A refusal at any cell therefore leaves the whole grid as it was.
void EmployeesGridView::Paste() {
    const std::vector<QStringList> lines = Fields(QApplication::clipboard()->text());
    const QModelIndexList selected = EditableSelection();
    if (selected.isEmpty()) {
        return;
    }
    std::vector<GridCellsStep::Change> changes;
    QString refusal;
    // A cell outside the grid's editable rows and columns takes nothing.
    const auto take = [&](int row, int column, const QString& pasted) {
        QTableWidgetItem* cell = item(row, column);
        if (cell == nullptr || !(cell->flags() & Qt::ItemIsEditable) || isRowHidden(row)) {
            // True means "carry on": a block that runs over the grid's edge loses the overhang
            // without failing the paste. Only a refused text returns false.
            return true;
        }
        // PastedText() counts rows and columns from 1, the table from 0.
        const std::optional<QString> text = CellDelegate::PastedText(column + 1, row + 1, pasted, refusal);
        if (!text) {
            return false;
        }
        if (*text != cell->text()) {
            changes.push_back({row, column, cell->text(), *text});
        }
        return true;
    };
    bool taken = true;
    if (lines.size() == 1 && lines.front().size() == 1 && selected.size() > 1) {
        // One text fills every selected cell.
        for (const QModelIndex& cell : selected) {
            // The short circuit stops at the first refusal, so refusal keeps that cell's reason.
            taken = taken && take(cell.row(), cell.column(), lines.front().front());
        }
    } else {
        // The selection gives only the starting cell, not a limit: two lines of three fields
        // starting at row 4, column 1 reach row 5, column 3.
        const QModelIndex origin = selected.front();
        for (std::size_t line = 0; line < lines.size() && taken; ++line) {
            const QStringList& fields = lines[line];
            for (qsizetype field = 0; field < fields.size() && taken; ++field) {
                taken = take(origin.row() + static_cast<int>(line), origin.column() + static_cast<int>(field),
                             fields[field]);
            }
        }
    }
    if (!taken) {
        emit TextRefused(refusal);  // nothing pasted: a refused cell would leave a half-done range
        return;
    }
    if (!changes.empty()) {
        history_->push(new GridCellsStep(*this, std::move(changes)));
    }
}

// The delegate signals this once, as the editor is destroyed and after a date has been put in its
// final form. The whole editing is thus one undo step, and the cell already holds the text to
// redo.
void EmployeesGridView::PushCellEdit(const QModelIndex& cell, const QString& before) {
    history_->push(new GridCellsStep(*this, {{cell.row(), cell.column(), before, cell.data(Qt::EditRole).toString()}}));
}

}  // namespace employees
