/*
 * Lets the user pick a range of vacation start days, shows what an order over that range would
 * hold, and writes it as a PDF or a workbook. Data moves in two stages: Reload reads the schedules
 * and the staff list into plan_, then MakeForm turns plan_, the range and the header into form_
 * and fills the lists. A change of the files runs both stages, a change of a date only the second.
 * RunOrderDialog drives the whole: it shows the dialog, reads the files once more after
 * acceptance, asks for the path and exports the form.
 */
#include "report/dialogs/OrderDialog.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Errors.h"
#include "platform/Seams.h"
#include "report/NoticeText.h"
#include "report/PlanRequest.h"
#include "report/QtDates.h"
#include "report/ShownString.h"
#include "report/T6aExport.h"
#include "report/YearPlan.h"
#include "report/dialogs/CheckList.h"
#include "report/dialogs/DateField.h"
#include "report/dialogs/HeaderFieldsBox.h"
#include "report/dialogs/PlanFilesBox.h"

namespace report {

namespace {

constexpr char kTitle[] = "Приказ о предоставлении отпуска (форма Т-6а)";
constexpr char kStaffListKey[] = "order/staffList";
constexpr char kFilesKey[] = "order/scheduleFiles";
constexpr char kNumberKey[] = "order/number";
constexpr char kPathDialogTitle[] = "Сохранить приказ";
constexpr char kPdfFilter[] = "Документ PDF (*.pdf)";
constexpr char kXlsxFilter[] = "Книга Excel (*.xlsx)";
// Both offsets count from today: opened on 1 June, the dialog proposes the range from 15 June to
// 29 June.
constexpr int kDaysAhead = 14;
constexpr int kLastDayAhead = 28;
constexpr int kDateFieldWidth = 110;
constexpr int kListHeight = 160;
constexpr int kProblemListHeight = 90;
constexpr qsizetype kNameInListLimit = 200;

DateField* NewDateField(const char* objectName, const QDate& date, QWidget* parent) {
    auto* field = new DateField(objectName, parent);
    field->SetDate(date);
    field->setMinimumWidth(kDateFieldWidth);
    return field;
}

}  // namespace

// The order of steps matters: the widgets are made, filled from the settings, connected to their
// slots, and then a single Reload fills the lists. Slots connected earlier could run while the
// fields are still half filled.
OrderDialog::OrderDialog(QSettings& settings, const core::ScheduleTable& openSchedule, const QString& openFile,
                         const QDate& today, QWidget* parent)
    : QDialog(parent), settings_(settings), openSchedule_(openSchedule), openFile_(openFile), today_(today) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setObjectName(QStringLiteral("OrderDialog"));
    askOrderPath = [](QWidget* owner, const QString& suggested) -> std::optional<QString> {
        QFileDialog dialog(owner, QString::fromUtf8(kPathDialogTitle), suggested);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters({QString::fromUtf8(kPdfFilter), QString::fromUtf8(kXlsxFilter)});
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        QString path = dialog.selectedFiles().constFirst();
        const QString suffix = QFileInfo(path).suffix().toLower();
        // The suffix is what follows the last dot, so the name "Order 01.06.2027" has the suffix
        // "2027" and still gets an extension: .xlsx when the workbook filter is chosen, .pdf
        // otherwise. A typed .pdf or .xlsx, in either letter case, wins over the filter.
        if (suffix != QLatin1String("pdf") && suffix != QLatin1String("xlsx")) {
            path += dialog.selectedNameFilter() == QString::fromUtf8(kXlsxFilter) ? QStringLiteral(".xlsx")
                                                                                  : QStringLiteral(".pdf");
        }
        return path;
    };

    auto* layout = new QVBoxLayout(this);
    auto* range = new QHBoxLayout;
    from_ = NewDateField("fromEdit", today.addDays(kDaysAhead), this);
    to_ = NewDateField("toEdit", today.addDays(kLastDayAhead), this);
    range->addWidget(new QLabel(QStringLiteral("Отпуска, которые начинаются с"), this));
    range->addWidget(from_);
    range->addWidget(new QLabel(QStringLiteral("по"), this));
    range->addWidget(to_);
    range->addWidget(new QLabel(QStringLiteral("включительно"), this));
    range->addStretch();
    layout->addLayout(range);

    auto* order = new QHBoxLayout;
    number_ = new QLineEdit(settings_.value(QLatin1String(kNumberKey)).toString(), this);
    number_->setObjectName(QStringLiteral("orderNumberEdit"));
    date_ = NewDateField("orderDateEdit", today, this);
    auto* numberLabel = new QLabel(QStringLiteral("&Номер приказа:"), this);
    numberLabel->setBuddy(number_);
    auto* dateLabel = new QLabel(QStringLiteral("Д&ата приказа:"), this);
    dateLabel->setBuddy(date_);
    order->addWidget(numberLabel);
    order->addWidget(number_);
    order->addWidget(dateLabel);
    order->addWidget(date_);
    order->addStretch();
    layout->addLayout(order);

    auto* columns = new QHBoxLayout;
    files_ = new PlanFilesBox(openFile, this);
    files_->HideYear();
    header_ = new HeaderFieldsBox(this);
    // The order's number and date are not among these fields: they have their own editors above,
    // and Header() adds them.
    header_->ShowOnly({&DocumentHeader::organization, &DocumentHeader::okpo, &DocumentHeader::headPosition,
                       &DocumentHeader::headName});
    columns->addWidget(files_);
    columns->addWidget(header_);
    layout->addLayout(columns);

    layout->addWidget(new QLabel(QStringLiteral("В приказе:"), this));
    lines_ = new CheckList("orderLines", kListHeight, this);
    layout->addWidget(lines_, 3);
    layout->addWidget(new QLabel(QStringLiteral("Проверка (в приказ не попадает):"), this));
    problems_ = new CheckList("problemList", kProblemListHeight, this);
    layout->addWidget(problems_, 1);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("orderSummary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    layout->addWidget(summary_);

    auto* buttons = new QDialogButtonBox(this);
    write_ = buttons->addButton(QStringLiteral("&Записать…"), QDialogButtonBox::AcceptRole);
    write_->setObjectName(QStringLiteral("writeButton"));
    buttons->addButton(QStringLiteral("&Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &OrderDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &OrderDialog::reject);
    layout->addWidget(buttons);

    header_->SetHeader(DocumentHeader::Load(settings_));
    {
        const QSignalBlocker quiet(files_);
        // Units are loaded before the files, because each row that SetAddedFiles creates takes its
        // unit from what LoadUnits remembered.
        files_->LoadUnits(settings_);
        files_->SetStaffList(settings_.value(QLatin1String(kStaffListKey)).toString());
        files_->SetAddedFiles(settings_.value(QLatin1String(kFilesKey)).toStringList());
    }
    // The number and the header fields have no connection here, so form_ keeps the header it was
    // last built with; the Reload in RunOrderDialog brings their final text in.
    connect(files_, &PlanFilesBox::Changed, this, &OrderDialog::Reload);
    for (DateField* field : {from_, to_, date_}) {
        connect(field, &DateField::DateChanged, this, &OrderDialog::MakeForm);
    }
    Reload();
}

// Defined here, where YearPlan is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete the plan.
OrderDialog::~OrderDialog() = default;

// The fallback to today keeps this callable with an unfinished date; MakeForm checks both fields
// itself before it searches.
DateRange OrderDialog::Range() const {
    return {DayOf(from_->Date().value_or(today_)), DayOf(to_->Date().value_or(today_))};
}

// Puts the order's own number and date over the shared fields. accept() saves header_->Header()
// instead, so these two do not get into the shared settings from here.
DocumentHeader OrderDialog::Header() const {
    DocumentHeader header = header_->Header();
    header.documentNumber = number_->text().trimmed();
    header.documentDate = date_->DocumentText();
    return header;
}

// A schedule never saved has no folder, so the bare file name is suggested.
QString OrderDialog::SuggestedPath() const {
    const QString name = QStringLiteral("Приказ об отпусках %1.pdf").arg(RangeText(Range()));
    return openFile_.isEmpty() ? name : QFileInfo(openFile_).absoluteDir().filePath(name);
}

// The open schedule comes from the copy held in memory and goes first; the added ones are named by
// path for ReadPlan. A core::Error drops the old plan and keeps its message, so that MakeForm
// shows the reason rather than stale vacations.
void OrderDialog::Reload() {
    try {
        std::vector<PlanSource> leading;
        if (files_->OpenScheduleIncluded()) {
            leading.push_back(PlanSourceOf(openSchedule_, openFile_));
        }
        ReportRequest request;
        request.files = files_->AddedFiles();
        request.staffList = files_->StaffList();
        request.units = files_->Units();
        plan_ = ReadPlan(request, std::move(leading));
        planError_.clear();
    } catch (const core::Error& error) {
        plan_.reset();
        planError_ = QString::fromUtf8(error.what());
    }
    MakeForm();
}

// Everything is cleared and the button disabled first, so each early return below leaves Form()
// null and nothing to write, with the reason in the summary.
void OrderDialog::MakeForm() {
    lines_->clear();
    problems_->clear();
    form_.reset();
    write_->setEnabled(false);
    if (!plan_) {
        summary_->setText(planError_);
        return;
    }
    // Happens when the user has removed the open schedule's row and added no other file.
    if (plan_->Sources().empty()) {
        summary_->setText(QStringLiteral("Нет ни одного графика: добавьте файл графика."));
        return;
    }
    // Range() would put today in place of the missing day and search a range nobody asked for, so
    // the check is made on the fields.
    if (!from_->Date() || !to_->Date()) {
        summary_->setText(QStringLiteral("Укажите, с какого и по какой день искать отпуска: дата в виде 01.06.2027."));
        return;
    }
    // Equal days pass: the range then covers that one day.
    if (*to_->Date() < *from_->Date()) {
        summary_->setText(QStringLiteral("Конец диапазона раньше его начала."));
        return;
    }
    form_.emplace(*plan_, Range(), Header());
    QStringList lines;
    for (const T6aLine& line : form_->Lines()) {
        lines << QStringLiteral("%1 — %2: %3–%4, %5 дн.")
                     .arg(ShownString(line.cells[kT6aNameColumn], kNameInListLimit),
                          ShownString(line.cells[kT6aUnitColumn], kNameInListLimit), FormDate(line.start),
                          FormDate(line.end))
                     .arg(line.total);
    }
    lines_->addItems(lines);
    QStringList problems;
    for (const Problem& problem : form_->Problems()) {
        problems << ProblemLine(problem);
    }
    problems_->addItems(problems);
    // With three vacations and two problems the summary reads «Отпусков в приказе: 3. Замечаний: 2
    // (см. проверку).»
    QString text = form_->Lines().empty()
                       ? QStringLiteral("%1 не начинается ни один отпуск, который можно включить в приказ.")
                             .arg(RangeText(Range()))
                       : QStringLiteral("Отпусков в приказе: %1.").arg(form_->Lines().size());
    if (!form_->Problems().empty()) {
        text += QStringLiteral(" Замечаний: %1 (см. проверку).").arg(form_->Problems().size());
    }
    // The sentence may begin with the range text, hence the capital. Both variants contain fixed
    // words, so there is a first character to change.
    text[0] = text[0].toUpper();
    summary_->setText(text);
    // Problems alone do not block writing; an order without a single line does.
    write_->setEnabled(!form_->Lines().empty());
}

// Runs on acceptance only, so a cancelled dialog leaves the settings as they were. The dates are
// not stored: the next dialog starts again from its own today.
void OrderDialog::accept() {
    header_->Header().Save(settings_);
    settings_.setValue(QLatin1String(kNumberKey), number_->text().trimmed());
    settings_.setValue(QLatin1String(kStaffListKey), files_->StaffList());
    settings_.setValue(QLatin1String(kFilesKey), files_->AddedFiles());
    files_->SaveUnits(settings_);
    QDialog::accept();
}

void RunOrderDialog(QWidget* parent, const core::ScheduleTable& openSchedule, const QString& openFile) {
    // Declared before the dialog, which keeps a reference to it, and so destroyed after it.
    QSettings settings;
    OrderDialog dialog(settings, openSchedule, openFile, QDateOf(core::Today()), parent);
    if (!platform::CurrentSeams().runDialog(dialog)) {
        return;
    }
    // Read again: a file may have changed while the dialog stood open.
    dialog.Reload();
    // Points into the dialog's form_, so it holds only until the next Reload or MakeForm.
    const T6aForm* form = dialog.Form();
    // The second reading may fail or find no vacations any more; then no path is asked for and no
    // file is written.
    if (form == nullptr || form->Lines().empty()) {
        return;
    }
    const std::optional<QString> path = dialog.askOrderPath(parent, dialog.SuggestedPath());
    if (!path) {
        return;
    }
    ExportT6a(*form, *path);
    platform::CurrentSeams().showWrittenFile(parent, *path);
}

}  // namespace report
