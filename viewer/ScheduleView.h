#pragma once
// The print request's window: the schedule as a table with a timeline per employee, and
// buttons to print it or save it as PDF.
#include <functional>
#include <optional>

#include <QWidget>

#include "viewer/ScheduleDocument.h"

class QLabel;
class QPrinter;
class QTableWidget;

namespace viewer {

class ScheduleView : public QWidget {
    Q_OBJECT

public:
    // Dialogs and messages, replaceable by tests.
    struct Seams {
        // The PDF file name chosen by the user; nullopt when cancelled.
        std::function<std::optional<QString>(QWidget* parent, const QString& suggested)> askPdfPath;
        // Lets the user set up the printer; false when cancelled.
        std::function<bool(QWidget* parent, QPrinter& printer)> askPrinter;
        std::function<void(QWidget* parent, const QString& message)> showError;
    };

    explicit ScheduleView(ScheduleDocument document, QWidget* parent = nullptr);

    void setSeams(Seams seams);
    const ScheduleDocument& document() const { return document_; }

public slots:
    void printSchedule();
    void savePdf();

private:
    void fillTable();

    ScheduleDocument document_;
    Seams seams_;
    QTableWidget* table_ = nullptr;
    QLabel* status_ = nullptr;
};

}  // namespace viewer
