#pragma once
// The hidden grid of the main window, StringGrid2: a view of the schedule table, declared 25
// columns by 21 rows, never shown.
#include <QTableView>

#include "core/ScheduleTable.h"

namespace document {
class ScheduleDocument;
}  // namespace document

namespace window {

class ScheduleGrid : public QTableView {
    Q_OBJECT
    Q_PROPERTY(int ColCount READ ColCount CONSTANT)
    Q_PROPERTY(int RowCount READ RowCount CONSTANT)

public:
    // `document` must outlive the grid.
    ScheduleGrid(document::ScheduleDocument& document, QWidget* parent);

    int ColCount() const { return core::kColumnCount; }
    int RowCount() const { return core::kRowCount; }
};

}  // namespace window
