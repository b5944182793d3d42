/*
 * Sets up a table view over a ScheduleGridModel that it owns as its child, gives the rows their
 * height, and keeps the view hidden and out of the focus order.
 */
#include "window/ScheduleGrid.h"

#include <QHeaderView>

#include "window/ScheduleGridModel.h"
#include "window/WindowConstants.h"

namespace window {

ScheduleGrid::ScheduleGrid(document::ScheduleDocument& document, QWidget* parent) : QTableView(parent) {
    setObjectName(QString::fromLatin1(window::kGridName));
    setModel(new ScheduleGridModel(document, this));
    verticalHeader()->setMinimumSectionSize(window::kGridRowHeight);
    verticalHeader()->setDefaultSectionSize(window::kGridRowHeight);
    setFocusPolicy(Qt::NoFocus);
    hide();
}

}  // namespace window
