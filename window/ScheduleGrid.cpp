#include "ScheduleGrid.h"

#include "WindowConstants.h"

ScheduleGrid::ScheduleGrid(QWidget* parent) : QWidget(parent) {
    setObjectName(QString::fromLatin1(window::kGridName));
    setFocusPolicy(Qt::NoFocus);
    hide();
}
