#pragma once
// The employees window: the schedule table as one editable grid. Opening fills it from the
// table; closing takes the cells edited in it into the open schedule as one step, through the
// work file, or takes nothing and shows why.
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "document/ScheduleDocument.h"
#include "fileio/StartDirectory.h"

class QCloseEvent;
class QKeyEvent;
class QTableWidget;

namespace core {
class EditedCells;
class EmployeesGrid;
class Plan;
}  // namespace core

namespace employees {

class CellDelegate;
class EmployeesGridView;

class EmployeesWindow : public QWidget {
    Q_OBJECT

public:
    // A top-level window of its own over `document`; the caller keeps it until the program
    // ends. The work file goes into `startFolder`.
    EmployeesWindow(document::ScheduleDocument& document, fileio::StartDirectory startFolder);

    // Fills the headers and rows 1..21 from the plan.
    void Fill(const core::Plan& plan);

    // The grid cell as the user sees it: row 0 the headers, column 0 the row numbers,
    // row 21 the hidden carried row.
    QString GridCell(int column, int row) const;
    QTableWidget* Grid() const;

    // The schedule this window edits; null once it is gone.
    const document::ScheduleDocument* Document() const { return document_.data(); }
    // Whether a cell shows something else than the window was filled with; the text of a cell
    // still being edited counts.
    bool HasEdits() const;

    // The close steps: the cells edited here taken into the schedule through the work file, as
    // one step, then the overlap check and the pause. Throws core::Error; the schedule then holds
    // none of the edits, unless only the overlap check failed after they were taken. A date the
    // calendar does not have, still in a cell's editor, throws before anything is taken.
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape closes the window as its close box does; in a cell being edited it only ends the edit.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetGridCell(int column, int row, const QString& text);
    // The cells edited here, encoded as the table holds them; throws for a text the files cannot hold.
    void CollectEdits(core::EmployeesGrid& texts, core::EditedCells& edited) const;
    void RememberFilled();
    void ShowRefusal(const QString& message);

    QPointer<document::ScheduleDocument> document_;
    fileio::StartDirectory startFolder_;
    EmployeesGridView* grid_ = nullptr;
    CellDelegate* delegate_ = nullptr;
    // The cells' texts as filled, model row by row; a cell whose text differs was edited here.
    std::vector<QString> filled_;
};

}  // namespace employees
