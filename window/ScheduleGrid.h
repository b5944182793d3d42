#pragma once
// The hidden grid of the main window: it owns the schedule table, declared 25 columns by 21
// rows, and is never shown.
#include <QTableView>

#include "core/ScheduleTable.h"

class ScheduleGridModel;

class ScheduleGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount CONSTANT)
    Q_PROPERTY(int RowCount READ RowCount CONSTANT)

public:
    explicit ScheduleGrid(QWidget* parent);

    core::ScheduleTable& Table() { return table_; }
    const core::ScheduleTable& Table() const { return table_; }
    int ColCount() const { return core::kColumnCount; }
    int RowCount() const { return core::kRowCount; }

private:
    core::ScheduleTable table_;
    ScheduleGridModel* model_ = nullptr;
};
