#include "window/ScheduleGrid.h"

#include <QHeaderView>

#include "window/ScheduleGridModel.h"
#include "window/WindowConstants.h"

ScheduleGrid::ScheduleGrid(QWidget* parent) : QTableView(parent) {
    setObjectName(QString::fromLatin1(window::kGridName));
    model_ = new ScheduleGridModel(table_, this);
    setModel(model_);
    verticalHeader()->setMinimumSectionSize(window::kGridRowHeight);
    verticalHeader()->setDefaultSectionSize(window::kGridRowHeight);
    setFocusPolicy(Qt::NoFocus);
    hide();
}
