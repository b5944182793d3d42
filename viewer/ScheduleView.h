#pragma once
// The print request's window: the schedule as a table with a timeline per employee, and
// buttons to print it or save it as PDF.
#include <functional>
#include <optional>

#include <QWidget>

#include "viewer/SchedulePages.h"

class QLabel;
class QPrinter;
class QTableWidget;

namespace viewer {

class ScheduleView : public QWidget {
    Q_OBJECT

public:
    // Dialogs and messages go through the program's platform seams.
    explicit ScheduleView(SchedulePages pages, QWidget* parent = nullptr);

    const SchedulePages& pages() const { return pages_; }

public slots:
    void printSchedule();
    void savePdf();

private:
    void fillTable();

    SchedulePages pages_;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace viewer
