#pragma once
// «Файл → Приказ о предоставлении отпуска (Т-6а)…»: the range of start days (by default two to
// four weeks after today), the schedule files (the open one first, each with its unit) and the
// staff list, the order's number and date (today unless changed), the organisation, its code and
// the head (remembered with the other documents' header fields); the vacations the order will
// hold and what it leaves out, shown before anything is written; «Записать…» asks for the PDF or
// the workbook.
#include <functional>
#include <memory>
#include <optional>

#include <QDate>
#include <QDialog>

#include "core/ScheduleTable.h"
#include "report/DateRange.h"
#include "report/DocumentHeader.h"
#include "report/T6aForm.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSettings;

namespace report {

class DateField;
class HeaderFieldsBox;
class PlanFilesBox;
class YearPlan;

class OrderDialog : public QDialog {
    Q_OBJECT
public:
    // `settings` must outlive the dialog; `today` places the default range and the order's date.
    OrderDialog(QSettings& settings, const core::ScheduleTable& openSchedule, const QString& openFile,
                const QDate& today, QWidget* parent = nullptr);
    ~OrderDialog() override;

    // Asks where to write the order (.pdf or .xlsx), starting at `suggested`; nullopt when
    // cancelled. Replaceable by tests.
    std::function<std::optional<QString>(QWidget* parent, const QString& suggested)> askOrderPath;

    // The range the date fields name (a field without a day stands for today: nothing is found
    // until both name one).
    DateRange Range() const;
    // The header as the order takes it: the shared fields with the order's own number and date,
    // as the fields show them.
    DocumentHeader Header() const;
    // The order as the dialog now stands; none when the files cannot be read.
    const T6aForm* Form() const { return form_ ? &*form_ : nullptr; }
    // «Приказ с … по ….pdf» in the open schedule's folder.
    QString SuggestedPath() const;
    PlanFilesBox& Files() { return *files_; }

    // Reads the files again, then finds the order's vacations.
    void Reload();
    // Saves the fields and files to the settings, then closes the dialog as accepted.
    void accept() override;

private:
    void MakeForm();

    QSettings& settings_;
    core::ScheduleTable openSchedule_;
    QString openFile_;
    QDate today_;
    std::unique_ptr<YearPlan> plan_;
    std::optional<T6aForm> form_;
    QString planError_;
    DateField* from_;
    DateField* to_;
    QLineEdit* number_;
    DateField* date_;
    PlanFilesBox* files_;
    HeaderFieldsBox* header_;
    QListWidget* lines_;
    QListWidget* problems_;
    QLabel* summary_;
    QPushButton* write_;
};

// The whole of it from the window: the dialog, the document's name, the document. Throws
// core::FileError for a file that cannot be read or written.
void RunOrderDialog(QWidget* parent, const core::ScheduleTable& openSchedule, const QString& openFile);

}  // namespace report
