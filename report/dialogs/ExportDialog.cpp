/*
 * Shows what the export will leave out before anything is written, then writes the document. The
 * constructor fills both field boxes from the settings; after that each Changed signal of the
 * files box runs Refresh, which gets the plan and its problems from Check and enables or disables
 * the export button. Request collects the fields for the checks and for the final document alike.
 * RunExportDialog takes the steps in order: the dialog, a second reading of the files, the path,
 * the document; a cancelled question ends it with nothing written.
 */
#include "report/dialogs/ExportDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "core/Errors.h"
#include "platform/Seams.h"
#include "report/T7Export.h"
#include "report/dialogs/CheckList.h"
#include "report/dialogs/HeaderFieldsBox.h"
#include "report/dialogs/PlanFilesBox.h"

namespace report {

namespace {

constexpr char kTitle[] = "График отпусков (форма Т-7)";
constexpr char kYearKey[] = "t7/year";
constexpr char kStaffListKey[] = "t7/staffList";
constexpr char kEarlierDepartmentKey[] = "t7/department";
constexpr char kFilesKey[] = "t7/scheduleFiles";
constexpr int kProblemListHeight = 160;

}  // namespace

ExportDialog::ExportDialog(QSettings& settings, const core::ScheduleTable& openSchedule, const QString& openFile,
                           QWidget* parent)
    : QDialog(parent), settings_(settings), openSchedule_(openSchedule), openFile_(openFile) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setObjectName(QStringLiteral("ExportDialog"));
    auto* layout = new QVBoxLayout(this);
    auto* columns = new QHBoxLayout;
    files_ = new PlanFilesBox(openFile, this);
    header_ = new HeaderFieldsBox(this);
    columns->addWidget(files_);
    columns->addWidget(header_);
    layout->addLayout(columns);

    layout->addWidget(new QLabel(QStringLiteral("Проверка (в форму не попадает):"), this));
    problems_ = new CheckList("problemList", kProblemListHeight, this);
    layout->addWidget(problems_);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("checkSummary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    layout->addWidget(summary_);

    auto* buttons = new QDialogButtonBox(this);
    export_ = buttons->addButton(QStringLiteral("&Экспортировать…"), QDialogButtonBox::AcceptRole);
    export_->setObjectName(QStringLiteral("exportButton"));
    buttons->addButton(QStringLiteral("&Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &ExportDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExportDialog::reject);
    layout->addWidget(buttons);

    header_->SetHeader(DocumentHeader::Load(settings_));
    // Without a stored year this is 0, which YearPlan takes as the year most real starts fall in.
    files_->SetYear(settings_.value(QLatin1String(kYearKey), 0).toInt());
    // The box stays silent while it is filled, and Refresh is connected only afterwards, so the
    // first check runs once, on the complete set of files and units, by the call at the end.
    QSignalBlocker quiet(files_);
    files_->LoadUnits(settings_);
    // The unit typed for a single schedule before units were kept per file stands for the open one.
    const QString earlierUnit = settings_.value(QLatin1String(kEarlierDepartmentKey)).toString().trimmed();
    // Must come after LoadUnits: a unit already kept for the open file wins over the earlier one.
    // A schedule without a path has no key to keep a unit under.
    if (!earlierUnit.isEmpty() && !openFile.isEmpty() && !files_->Units().contains(openFile)) {
        files_->SetUnit(openFile, earlierUnit);
    }
    files_->SetStaffList(settings_.value(QLatin1String(kStaffListKey)).toString());
    files_->SetAddedFiles(settings_.value(QLatin1String(kFilesKey)).toStringList());
    quiet.unblock();
    connect(files_, &PlanFilesBox::Changed, this, &ExportDialog::Refresh);
    Refresh();
}

ReportRequest ExportDialog::Request() const {
    ReportRequest request;
    request.files = files_->AddedFiles();
    request.staffList = files_->StaffList();
    request.year = files_->Year();
    request.units = files_->Units();
    request.header = header_->Header();
    return request;
}

CheckedPlan ExportDialog::Check() const {
    std::vector<PlanSource> leading;
    if (files_->OpenScheduleIncluded()) {
        // Taken from the table handed to the constructor, not read from its file, so the check
        // sees the schedule as the window held it when the dialog opened.
        leading.push_back(PlanSourceOf(openSchedule_, openFile_));
    }
    return CheckRequest(Request(), std::move(leading));
}

void ExportDialog::Refresh() {
    problems_->clear();
    // The list is emptied before the reading, so after an error no lines of an earlier check
    // remain and the summary alone gives the reason.
    try {
        const CheckedPlan checked = Check();
        if (checked.plan->Sources().empty()) {
            summary_->setText(QStringLiteral("Нет ни одного графика: добавьте файл графика."));
            export_->setEnabled(false);
            return;
        }
        QStringList lines;
        lines.reserve(static_cast<qsizetype>(checked.problems.size()));
        for (const Problem& problem : checked.problems) {
            lines << ProblemLine(problem);
        }
        problems_->addItems(lines);
        // Problems do not block the export. With 3 problems in a plan for 2027 the summary gives 3
        // and 2027, and the button below is enabled all the same.
        summary_->setText(
            checked.problems.empty()
                ? QStringLiteral("Проблем не найдено. Форма на %1 год.").arg(checked.plan->Year())
                : QStringLiteral(
                      "Проблем: %1. Форма на %2 год будет записана без них; в книге Excel они на листе «Проверка».")
                      .arg(checked.problems.size())
                      .arg(checked.plan->Year()));
        export_->setEnabled(true);
    } catch (const core::Error& error) {
        summary_->setText(QString::fromUtf8(error.what()));
        export_->setEnabled(false);
    }
}

// Cancelling stores nothing. The path is asked for only after this, so the fields stay remembered
// even when the user gives up at that question.
void ExportDialog::accept() {
    header_->Header().Save(settings_);
    settings_.setValue(QLatin1String(kYearKey), files_->Year());
    files_->SaveUnits(settings_);
    settings_.setValue(QLatin1String(kStaffListKey), files_->StaffList());
    settings_.setValue(QLatin1String(kFilesKey), files_->AddedFiles());
    QDialog::accept();
}

void RunExportDialog(QWidget* parent, const core::ScheduleTable& openSchedule, const QString& openFile) {
    QSettings settings;
    ExportDialog dialog(settings, openSchedule, openFile, parent);
    if (!platform::CurrentSeams().runDialog(dialog)) {
        return;
    }
    // Read again: a file may have changed while the dialog stood open.
    const CheckedPlan checked = dialog.Check();
    // The button's state rests on the dialog's last check; this plan comes from a new reading, so
    // the empty case is ruled out again before a path is asked for.
    if (checked.plan->Sources().empty()) {
        return;
    }
    const std::optional<QString> path = platform::CurrentSeams().askExportPath(parent);
    if (!path) {
        return;
    }
    ExportT7(*checked.plan, dialog.Request().header, checked.problems, *path);
    platform::CurrentSeams().showWrittenFile(parent, *path);
}

}  // namespace report
