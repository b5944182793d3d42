#pragma once
// «Файл → Экспорт графика (Т-7)…»: the schedule files (the open one first) with the unit of each,
// the staff list, the year, the header fields, all remembered (QSettings), and the checks' list of
// what the form will not hold, shown before anything is written; «Экспортировать…» then asks for
// the file.
#include <QDialog>

#include "core/ScheduleTable.h"
#include "report/PlanRequest.h"

class QLabel;
class QListWidget;
class QPushButton;
class QSettings;
class QWidget;

namespace report {

class HeaderFieldsBox;
class PlanFilesBox;

class ExportDialog : public QDialog {
    Q_OBJECT
public:
    // `settings` must outlive the dialog; the fields are loaded from it at once and the
    // checks run.
    ExportDialog(QSettings& settings, const core::ScheduleTable& openSchedule, const QString& openFile,
                 QWidget* parent = nullptr);

    ReportRequest Request() const;  // without the output
    // The plan as the dialog now stands, with its problems. Throws core::FileError when a
    // file cannot be read.
    CheckedPlan Check() const;
    PlanFilesBox& Files() { return *files_; }

    // Runs the checks again and shows them.
    void Refresh();
    // Saves the fields to the settings, then closes the dialog as accepted.
    void accept() override;

private:
    QSettings& settings_;
    core::ScheduleTable openSchedule_;
    QString openFile_;
    PlanFilesBox* files_;
    HeaderFieldsBox* header_;
    QListWidget* problems_;
    QLabel* summary_;
    QPushButton* export_;
};

// The whole export from the window: the dialog, the file name (through the platform's seams),
// the document. Throws core::FileError for a file that cannot be read or written.
void RunExportDialog(QWidget* parent, const core::ScheduleTable& openSchedule, const QString& openFile);

}  // namespace report
