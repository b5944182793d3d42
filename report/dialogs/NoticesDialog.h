#pragma once
// «Файл → Уведомления о начале отпуска…»: the range of start days (by default two to four weeks
// after today), the schedule files (the open one first, each with its unit) and the staff list,
// the vacations found in the range, each ticked, and the periods there that get no notice; the
// notices' date (today unless changed) and first number (going on from the last notices written);
// then the organisation and the personnel head (remembered with the T-7 export's header fields);
// «Записать…» asks for the PDF. A vacation starting less than two weeks after the notices' date
// is marked in the list, never on paper.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDate>
#include <QDialog>
#include <QSet>

#include "core/ScheduleTable.h"
#include "report/DateRange.h"
#include "report/DocumentHeader.h"
#include "report/NoticeList.h"
#include "report/NoticesPdf.h"

class QLabel;
class QSpinBox;
class QListWidget;
class QPushButton;
class QSettings;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

class DateField;
class HeaderFieldsBox;
class PlanFilesBox;
class YearPlan;

inline constexpr int kDefaultRangeLastDay = 28;

// Columns of the list of vacations.
inline constexpr int kNoticeEmployeeColumn = 0;
inline constexpr int kNoticeDatesColumn = 1;
inline constexpr int kNoticeDaysColumn = 2;
inline constexpr int kNoticeMarkColumn = 3;

class NoticesDialog : public QDialog {
    Q_OBJECT
public:
    // `settings` must outlive the dialog; `today` places the default range and the late mark.
    NoticesDialog(QSettings& settings, const core::ScheduleTable& openSchedule, const QString& openFile,
                  const QDate& today, QWidget* parent = nullptr);
    ~NoticesDialog() override;

    // Asks where to write the PDF, starting at `suggested`; nullopt when cancelled. Replaceable
    // by tests.
    std::function<std::optional<QString>(QWidget* parent, const QString& suggested)> askPdfPath;

    // The range the date fields name (a field without a day stands for today: nothing is found
    // until both name one).
    DateRange Range() const;
    DocumentHeader Header() const;
    // The numbers and the date the chosen notices are written with.
    NoticeIssue Issue() const;
    // The ticked vacations, in the list's order.
    std::vector<VacationNotice> Chosen() const;
    // «Уведомления с … по ….pdf» in the open schedule's folder.
    QString SuggestedPath() const;
    PlanFilesBox& Files() { return *files_; }

    // Reads the files again, then finds the vacations of the range.
    void Reload();
    // Saves the fields and files to the settings, then closes the dialog as accepted.
    void accept() override;

private:
    void FindNotices();
    void ShowChosenCount();
    void ItemChanged(QTreeWidgetItem* item, int column);
    QString KeyOf(const VacationNotice& notice) const;

    QSettings& settings_;
    core::ScheduleTable openSchedule_;
    QString openFile_;
    QDate today_;
    std::unique_ptr<YearPlan> plan_;
    std::optional<NoticeList> notices_;
    QString planError_;
    QSet<QString> unticked_;  // vacations the user left out, kept over a change of the range
    DateField* from_;
    DateField* to_;
    DateField* date_;
    QSpinBox* firstNumber_;
    PlanFilesBox* files_;
    HeaderFieldsBox* header_;
    QTreeWidget* list_;
    QListWidget* problems_;
    QLabel* summary_;
    QPushButton* write_;
};

// The whole of it from the window: the dialog, the PDF's name, the document. Throws
// core::FileError for a file that cannot be read or written.
void RunNoticesDialog(QWidget* parent, const core::ScheduleTable& openSchedule, const QString& openFile);

}  // namespace report
