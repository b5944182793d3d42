#include "window/ScheduleGrid.h"

#include <QHeaderView>

#include "window/ScheduleGridModel.h"
#include "window/WindowConstants.h"

ScheduleGrid::ScheduleGrid(core::ScheduleTable& table, QWidget* parent) : QTableView(parent) {
    setObjectName(QString::fromLatin1(window::kGridName));
    setModel(new ScheduleGridModel(table, this));
    verticalHeader()->setMinimumSectionSize(window::kGridRowHeight);
    verticalHeader()->setDefaultSectionSize(window::kGridRowHeight);
    setFocusPolicy(Qt::NoFocus);
    hide();
}
