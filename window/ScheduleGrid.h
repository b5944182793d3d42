#pragma once
// The hidden grid of the main window: it owns the schedule table and is never shown.
#include <QWidget>

#include "ScheduleTable.h"

class ScheduleGrid : public QWidget {
    Q_OBJECT

public:
    explicit ScheduleGrid(QWidget* parent);

    core::ScheduleTable& Table() { return table_; }
    const core::ScheduleTable& Table() const { return table_; }

private:
    core::ScheduleTable table_;
};
