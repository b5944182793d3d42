#pragma once
// The employees window: the schedule table as one editable grid. Opening fills it from the
// table; closing takes the cells edited in it back into the table and reloads the main window
// through the work file.
#include <vector>

#include <QString>
#include <QWidget>

class CellDelegate;
class EmployeesHost;
class QCloseEvent;
class QTableWidget;

namespace core {
class ScheduleTable;
}

class EmployeesWindow : public QWidget {
    Q_OBJECT

public:
    // A top-level window of its own; the caller keeps it until the program ends.
    explicit EmployeesWindow(EmployeesHost& host);

    // Fills the headers and rows 1..21 from the table.
    void Fill(const core::ScheduleTable& table);

    // The grid cell as the user sees it: row 0 the headers, column 0 the row numbers,
    // row 21 the hidden carried row.
    QString GridCell(int column, int row) const;
    QTableWidget* Grid() const { return grid_; }

    // The close steps: the cells edited here into the table, then the work file saved and loaded.
    // Throws core::Error; the table then holds those edits already unless one could not be encoded.
    void FormClose();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void SetGridCell(int column, int row, const QString& text);
    void TakeGridIntoTable(core::ScheduleTable& table) const;
    void ShowRefusal(const QString& message);

    EmployeesHost& host_;
    QTableWidget* grid_ = nullptr;
    CellDelegate* delegate_ = nullptr;
    // The cells' texts as filled, model row by row; a cell whose text differs was edited here.
    std::vector<QString> filled_;
};
