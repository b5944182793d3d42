#include "employees/EmployeesWindow.h"

#include <array>
#include <string>

#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>
#include <QVBoxLayout>

#include "core/EmployeesGrid.h"
#include "core/Errors.h"
#include "core/ScheduleTable.h"
#include "document/ScheduleDocument.h"
#include "employees/CellDelegate.h"
#include "employees/EmployeesGridView.h"
#include "employees/EmployeesLayout.h"
#include "fileio/TextCodec.h"
#include "platform/Guard.h"
#include "platform/Seams.h"
#include "platform/WindowFont.h"

namespace employees {

namespace {

// The grid's rows 1..21 and columns 1..22 live at model row - 1 and column - 1; the headers
// stand for row 0 and column 0.
int ModelRow(int gridRow) { return gridRow - 1; }
int ModelColumn(int gridColumn) { return gridColumn - 1; }
constexpr int kModelRows = core::kGridRows;
constexpr int kModelColumns = core::kGridColumns;

std::size_t FilledIndex(int gridColumn, int gridRow) {
    return static_cast<std::size_t>(ModelRow(gridRow) * kModelColumns + ModelColumn(gridColumn));
}

int ColumnWidth(int gridColumn) {
    if (gridColumn == core::kGridDeputiesColumn) {
        return kDeputiesColumnWidth;
    }
    if (gridColumn == core::kGridNameColumn) {
        return kNameColumnWidth;
    }
    return kDateColumnWidth;
}

QTableWidgetItem* EmptyHeader() {
    auto* item = new QTableWidgetItem(QString());
    item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    return item;
}

}  // namespace

EmployeesWindow::EmployeesWindow(document::ScheduleDocument& document, fileio::StartDirectory startFolder)
    : document_(&document), startFolder_(std::move(startFolder)) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QString::fromUtf8(kCaption));
    platform::UseWindowFont(*this);
    QPalette buttonFace = palette();
    buttonFace.setColor(QPalette::Window, buttonFace.color(QPalette::Button));
    setPalette(buttonFace);
    setAutoFillBackground(true);
    setMinimumSize(kClientWidth, kClientHeight);
    resize(kClientWidth, kClientHeight);

    grid_ = new EmployeesGridView(kModelRows, kModelColumns, this);
    grid_->setObjectName(QStringLiteral("StringGrid1"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grid_);
    grid_->setSelectionMode(QAbstractItemView::ContiguousSelection);
    grid_->setShowGrid(true);
    grid_->setWordWrap(false);
    grid_->setTextElideMode(Qt::ElideNone);
    grid_->setHorizontalScrollMode(QAbstractItemView::ScrollPerItem);

    QHeaderView* numbers = grid_->verticalHeader();
    numbers->setFixedWidth(kFixedColumnWidth);
    numbers->setMinimumSectionSize(kRowHeight);
    numbers->setDefaultSectionSize(kRowHeight);
    numbers->setSectionResizeMode(QHeaderView::Fixed);
    numbers->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    numbers->setHighlightSections(false);
    QHeaderView* headers = grid_->horizontalHeader();
    headers->setFixedHeight(kRowHeight);
    // A name cut off by its column is seen whole by widening the column at its header border.
    headers->setSectionResizeMode(QHeaderView::Interactive);
    headers->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    headers->setHighlightSections(false);

    // Headers and row numbers stay empty until the window is filled.
    for (int column = 1; column <= core::kGridColumns; ++column) {
        grid_->setHorizontalHeaderItem(ModelColumn(column), EmptyHeader());
        grid_->setColumnWidth(ModelColumn(column), ColumnWidth(column));
    }
    for (int row = 1; row <= kGridHiddenRow; ++row) {
        grid_->setVerticalHeaderItem(ModelRow(row), EmptyHeader());
        for (int column = 1; column <= core::kGridColumns; ++column) {
            auto* item = new QTableWidgetItem(QString());
            if (row == kGridHiddenRow) {
                item->setFlags(Qt::ItemIsEnabled);
            }
            grid_->setItem(ModelRow(row), ModelColumn(column), item);
        }
    }
    grid_->setRowHidden(ModelRow(kGridHiddenRow), true);

    delegate_ = grid_->Delegate();
    // Shown once the key event that brought the text has been handled, so the message box never
    // runs inside the editor's or the grid's own key handling.
    connect(grid_, &EmployeesGridView::TextRefused, this, &EmployeesWindow::ShowRefusal, Qt::QueuedConnection);
}

void EmployeesWindow::Fill(const core::Plan& plan) {
    SetGridCell(core::kGridDeputiesColumn, 0, QString::fromUtf8(kDeputiesHeader));
    SetGridCell(core::kGridNameColumn, 0, QString::fromUtf8(kNameHeader));
    for (int column = core::kGridFirstDateColumn; column <= core::kGridLastDateColumn; ++column) {
        SetGridCell(column, 0, QString::fromUtf8(column % 2 == 1 ? kStartHeader : kEndHeader));
    }
    const core::EmployeesGrid texts = core::FillEmployeesGrid(plan);
    for (int row = 1; row <= core::kGridRows; ++row) {
        SetGridCell(0, row, QString::number(row));
        for (int column = 1; column <= core::kGridColumns; ++column) {
            SetGridCell(column, row, QString::fromStdString(texts.Cell(column, row)));
        }
    }
    RememberFilled();
}

void EmployeesWindow::RememberFilled() {
    filled_.assign(static_cast<std::size_t>(kModelRows * kModelColumns), QString());
    for (int row = 1; row <= core::kGridRows; ++row) {
        for (int column = 1; column <= core::kGridColumns; ++column) {
            filled_[FilledIndex(column, row)] = GridCell(column, row);
        }
    }
}

bool EmployeesWindow::HasEdits() const {
    if (filled_.empty()) {
        return false;
    }
    for (int row = 1; row <= core::kGridRows; ++row) {
        for (int column = 1; column <= core::kGridColumns; ++column) {
            if (GridCell(column, row) != filled_[FilledIndex(column, row)]) {
                return true;
            }
        }
    }
    return false;
}

QTableWidget* EmployeesWindow::Grid() const { return grid_; }

QString EmployeesWindow::GridCell(int column, int row) const {
    if (row == 0) {
        return column == 0 ? QString() : grid_->horizontalHeaderItem(ModelColumn(column))->text();
    }
    if (column == 0) {
        return grid_->verticalHeaderItem(ModelRow(row))->text();
    }
    return grid_->item(ModelRow(row), ModelColumn(column))->text();
}

void EmployeesWindow::SetGridCell(int column, int row, const QString& text) {
    if (row == 0) {
        grid_->horizontalHeaderItem(ModelColumn(column))->setText(text);
    } else if (column == 0) {
        grid_->verticalHeaderItem(ModelRow(row))->setText(text);
    } else {
        grid_->item(ModelRow(row), ModelColumn(column))->setText(text);
    }
}

void EmployeesWindow::FormClose() {
    // A date the calendar does not have, still in its editor, stops the close: the editor stays
    // open with it, so nothing typed is lost.
    const QString refusal = delegate_->OpenEditorRefusal();
    if (!refusal.isEmpty()) {
        throw core::Error(refusal.toStdString());
    }
    delegate_->CommitOpenEditor();
    if (!document_) {
        return;  // the schedule it was filled from is gone with its main window
    }
    core::EmployeesGrid texts;
    core::EditedCells edited;
    CollectEdits(texts, edited);
    const QString workFile = startFolder_.WorkFilePath(QString::fromLatin1(kWorkFileName));
    QString notice;
    const bool taken = document_->TakeEmployeesGrid(texts, edited, workFile, &notice);
    if (!notice.isEmpty()) {
        platform::CurrentSeams().showNotice(this, notice);
    }
    if (taken) {
        // The edits are the schedule's now: a close tried again takes nothing twice.
        RememberFilled();
    }
    platform::CurrentSeams().pause(platform::kPauseMs);
}

void EmployeesWindow::CollectEdits(core::EmployeesGrid& texts, core::EditedCells& edited) const {
    // Only the cells edited here go back: every other cell keeps what the table holds now, a
    // drag made in the main window meanwhile included. Every edited cell is encoded first: a
    // text the files cannot hold then changes nothing.
    for (int row = 1; row <= core::kGridRows; ++row) {
        for (int column = 1; column <= core::kGridColumns; ++column) {
            const QString text = GridCell(column, row);
            if (filled_.empty() || text == filled_[FilledIndex(column, row)]) {
                continue;
            }
            edited.Mark(column, row);
            // A text the file cannot hold is refused before anything changes; a date is read by
            // its digits alone.
            if (column == core::kGridDeputiesColumn) {
                fileio::ToCp1251OrThrow(text, QStringLiteral("Список замов сотрудника %1").arg(row));
            } else if (column == core::kGridNameColumn) {
                fileio::ToCp1251OrThrow(text, QStringLiteral("ФИО сотрудника %1").arg(row));
            }
            texts.Cell(column, row) = text.toStdString();
        }
    }
}

void EmployeesWindow::closeEvent(QCloseEvent* event) {
    // A failed close keeps the window open with its grid; the next close tries every step again.
    if (platform::RunGuarded(this, [this] { FormClose(); })) {
        event->accept();
    } else {
        event->ignore();
    }
}

void EmployeesWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EmployeesWindow::ShowRefusal(const QString& message) { platform::CurrentSeams().showError(this, message); }

}  // namespace employees
