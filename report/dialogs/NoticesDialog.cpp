/*
 * Finds the vacations that start within a range of days and writes notices for the ticked ones as
 * a PDF. Reload reads the files into plan_ whenever the files box changes; FindNotices searches
 * that plan and also runs alone when a date changes, so no file is read for that. Each item of the
 * list holds an index into notices_, and ItemChanged remembers cleared ticks in unticked_, from
 * which the next search restores them. RunNoticesDialog runs the dialog, asks for the path, writes
 * the document and only then moves the stored number on.
 */
#include "report/dialogs/NoticesDialog.h"

#include <algorithm>

#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/Clock.h"
#include "core/Errors.h"
#include "platform/Seams.h"
#include "report/NoticeText.h"
#include "report/NoticesPdf.h"
#include "report/PlanRequest.h"
#include "report/QtDates.h"
#include "report/ShownString.h"
#include "report/YearPlan.h"
#include "report/dialogs/CheckList.h"
#include "report/dialogs/DateField.h"
#include "report/dialogs/HeaderFieldsBox.h"
#include "report/dialogs/PlanFilesBox.h"

namespace report {

namespace {

constexpr char kTitle[] = "Уведомления о начале отпуска";
constexpr char kStaffListKey[] = "notices/staffList";
constexpr char kFilesKey[] = "notices/scheduleFiles";
constexpr char kNextNumberKey[] = "notices/nextNumber";
constexpr int kLargestNumber = 999999;
constexpr char kLateMark[] = "меньше двух недель";
constexpr char kNoName[] = "(без ФИО)";
constexpr char kPdfDialogTitle[] = "Сохранить уведомления в PDF";
constexpr char kPdfFilter[] = "Документ PDF (*.pdf)";
constexpr char kPdfSuffix[] = "pdf";
constexpr qsizetype kNameInListLimit = 200;
constexpr int kListHeight = 220;
constexpr int kProblemListHeight = 90;
constexpr int kListStretch = 3;  // the vacations take most of the room the dialog grows by
constexpr int kProblemListStretch = 1;
constexpr int kDateFieldWidth = 110;
// An index into notices_->Notices(), good only for the search that filled the list; FindNotices
// therefore empties the list and notices_ together.
constexpr int kIndexRole = Qt::UserRole;  // the notice an item of the list stands for
const QColor kLateColour(128, 0, 0);

DateField* NewDateField(const char* objectName, const QDate& date, QWidget* parent) {
    auto* field = new DateField(objectName, parent);
    field->SetDate(date);
    field->setMinimumWidth(kDateFieldWidth);
    return field;
}

}  // namespace

NoticesDialog::NoticesDialog(QSettings& settings, const core::ScheduleTable& openSchedule, const QString& openFile,
                             const QDate& today, QWidget* parent)
    : QDialog(parent), settings_(settings), openSchedule_(openSchedule), openFile_(openFile), today_(today) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setObjectName(QStringLiteral("NoticesDialog"));
    // Kept as a callable member that RunNoticesDialog calls once the dialog is accepted, so the
    // question can be replaced from outside. nullopt means the user cancelled.
    askPdfPath = [](QWidget* owner, const QString& suggested) -> std::optional<QString> {
        QFileDialog dialog(owner, QString::fromUtf8(kPdfDialogTitle), suggested, QString::fromUtf8(kPdfFilter));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setDefaultSuffix(QString::fromLatin1(kPdfSuffix));  // added before the question whether to replace
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        return dialog.selectedFiles().constFirst();
    };

    auto* layout = new QVBoxLayout(this);
    auto* range = new QHBoxLayout;
    // The date fields get their days before DateChanged is connected further down, so no search
    // starts while the list and the other widgets do not exist yet.
    from_ = NewDateField("fromEdit", today.addDays(kNoticeDaysAhead), this);
    to_ = NewDateField("toEdit", today.addDays(kDefaultRangeLastDay), this);
    range->addWidget(new QLabel(QStringLiteral("Отпуска, которые начинаются с"), this));
    range->addWidget(from_);
    range->addWidget(new QLabel(QStringLiteral("по"), this));
    range->addWidget(to_);
    range->addWidget(new QLabel(QStringLiteral("включительно"), this));
    range->addStretch();
    layout->addLayout(range);
    auto* issue = new QHBoxLayout;
    date_ = NewDateField("noticeDateEdit", today, this);
    firstNumber_ = new QSpinBox(this);
    firstNumber_->setObjectName(QStringLiteral("firstNumberSpin"));
    firstNumber_->setRange(1, kLargestNumber);
    // A stored value outside the range moves to its nearer end: 0, or a text that is no number,
    // gives 1, and 1000001 gives 999999.
    firstNumber_->setValue(std::clamp(settings_.value(QLatin1String(kNextNumberKey), 1).toInt(), 1, kLargestNumber));
    auto* dateLabel = new QLabel(QStringLiteral("Да&та уведомлений:"), this);
    dateLabel->setBuddy(date_);
    auto* numberLabel = new QLabel(QStringLiteral("Номер перво&го:"), this);
    numberLabel->setBuddy(firstNumber_);
    issue->addWidget(dateLabel);
    issue->addWidget(date_);
    issue->addWidget(numberLabel);
    issue->addWidget(firstNumber_);
    issue->addStretch();
    layout->addLayout(issue);

    auto* columns = new QHBoxLayout;
    files_ = new PlanFilesBox(openFile, this);
    // The search goes by the range of days, and Reload leaves the request's year at its default,
    // so a year field would have no effect here.
    files_->HideYear();
    header_ = new HeaderFieldsBox(this);
    // The hidden edits are still filled by SetHeader and saved by accept, so the header fields
    // this dialog does not show are not lost from the settings.
    header_->ShowOnly({&DocumentHeader::organization, &DocumentHeader::hrPosition, &DocumentHeader::hrName});
    columns->addWidget(files_);
    columns->addWidget(header_);
    layout->addLayout(columns);

    layout->addWidget(new QLabel(QStringLiteral("Отпуска в эти дни (уведомления пишутся для отмеченных):"), this));
    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("noticeList"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels(
        {QStringLiteral("Сотрудник"), QStringLiteral("Отпуск"), QStringLiteral("Дней"), QStringLiteral("Срок")});
    list_->header()->setSectionResizeMode(kNoticeEmployeeColumn, QHeaderView::Stretch);
    // Otherwise the last column would stretch as well and take width from the employee's name.
    list_->header()->setStretchLastSection(false);
    list_->setMinimumHeight(kListHeight);
    layout->addWidget(list_, kListStretch);
    layout->addWidget(new QLabel(QStringLiteral("Проверка (в уведомления не попадает):"), this));
    problems_ = new CheckList("problemList", kProblemListHeight, this);
    layout->addWidget(problems_, kProblemListStretch);
    summary_ = new QLabel(this);
    summary_->setObjectName(QStringLiteral("noticeSummary"));
    summary_->setWordWrap(true);
    summary_->setTextFormat(Qt::PlainText);
    layout->addWidget(summary_);

    auto* buttons = new QDialogButtonBox(this);
    write_ = buttons->addButton(QStringLiteral("&Записать…"), QDialogButtonBox::AcceptRole);
    write_->setObjectName(QStringLiteral("writeButton"));
    buttons->addButton(QStringLiteral("&Отмена"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &NoticesDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &NoticesDialog::reject);
    layout->addWidget(buttons);

    header_->SetHeader(DocumentHeader::Load(settings_));
    {
        // Filling the box raises several changes; with its signals blocked and Reload connected
        // only afterwards, the files are read once, by the call that ends the constructor.
        const QSignalBlocker quiet(files_);
        files_->LoadUnits(settings_);
        files_->SetStaffList(settings_.value(QLatin1String(kStaffListKey)).toString());
        files_->SetAddedFiles(settings_.value(QLatin1String(kFilesKey)).toStringList());
    }
    connect(files_, &PlanFilesBox::Changed, this, &NoticesDialog::Reload);
    for (DateField* field : {from_, to_, date_}) {
        // DateChanged comes only when the named day changes, so typing through texts that are no
        // date does not repeat the search. The first number is not connected, as it has no part in
        // what is found; Issue reads it at the end.
        connect(field, &DateField::DateChanged, this, &NoticesDialog::FindNotices);
    }
    connect(list_, &QTreeWidget::itemChanged, this, &NoticesDialog::ItemChanged);
    Reload();
}

NoticesDialog::~NoticesDialog() = default;

DateRange NoticesDialog::Range() const {
    // today_ stands in for a field that names no day, so that a range can be formed at any time.
    // FindNotices never searches with it: it returns before calling Range while either field names
    // no day.
    return {DayOf(from_->Date().value_or(today_)), DayOf(to_->Date().value_or(today_))};
}

DocumentHeader NoticesDialog::Header() const { return header_->Header(); }

NoticeIssue NoticesDialog::Issue() const { return {firstNumber_->value(), DayOf(date_->Date().value_or(today_))}; }

std::vector<VacationNotice> NoticesDialog::Chosen() const {
    std::vector<VacationNotice> chosen;
    if (!notices_) {
        return chosen;
    }
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        if (item->checkState(kNoticeEmployeeColumn) != Qt::Checked) {
            continue;
        }
        // The notice is found by the index stored in the item, not by the item's place in the
        // list. The result follows the list's order, and that is the order handed to the document.
        chosen.push_back(
            notices_->Notices()[static_cast<std::size_t>(item->data(kNoticeEmployeeColumn, kIndexRole).toInt())]);
    }
    return chosen;
}

QString NoticesDialog::SuggestedPath() const {
    const QString name = NoticesTitle(Range()) + QStringLiteral(".pdf");
    // Suggests the folder of the open schedule; without one the bare file name is left for the
    // file dialog to place.
    return openFile_.isEmpty() ? name : QFileInfo(openFile_).absoluteDir().filePath(name);
}

void NoticesDialog::Reload() {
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
        // The message is kept, not just shown, because a later change of a date runs FindNotices
        // without a new reading and has to show the same reason again.
        planError_ = QString::fromUtf8(error.what());
    }
    // Has to follow each reading, failed ones too: until it runs, notices_ and the list still
    // describe the previous plan.
    FindNotices();
}

void NoticesDialog::FindNotices() {
    // Holds back itemChanged while the list is emptied and filled, so that ItemChanged answers
    // only to ticks changed afterwards.
    const QSignalBlocker quiet(list_);
    list_->clear();
    problems_->clear();
    notices_.reset();
    // Everything is emptied and the button disabled before the conditions below, so each early
    // return leaves only a message: no old lines and nothing to write.
    write_->setEnabled(false);
    if (!plan_) {
        summary_->setText(planError_);
        return;
    }
    if (plan_->Sources().empty()) {
        summary_->setText(QStringLiteral("Нет ни одного графика: добавьте файл графика."));
        return;
    }
    if (!from_->Date() || !to_->Date()) {
        summary_->setText(QStringLiteral("Укажите, с какого и по какой день искать отпуска: дата в виде 01.06.2027."));
        return;
    }
    if (!date_->Date()) {
        summary_->setText(QStringLiteral("Укажите дату уведомлений в виде 01.06.2027."));
        return;
    }
    // Both fields are known to name a day here, so they can be dereferenced. Only an earlier end
    // is refused; from 01.06.2027 to 01.06.2027 is a range of one day.
    if (*to_->Date() < *from_->Date()) {
        summary_->setText(QStringLiteral("Конец диапазона раньше его начала."));
        return;
    }
    notices_.emplace(*plan_, Range(), DayOf(*date_->Date()));
    const std::vector<VacationNotice>& notices = notices_->Notices();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(notices.size()));
    for (std::size_t i = 0; i < notices.size(); ++i) {
        const VacationNotice& notice = notices[i];
        auto* item = new QTreeWidgetItem;
        item->setText(kNoticeEmployeeColumn,
                      notice.name.isEmpty() ? QString::fromUtf8(kNoName) : ShownString(notice.name, kNameInListLimit));
        item->setText(kNoticeDatesColumn, FormDate(notice.start) + QStringLiteral("–") + FormDate(notice.end));
        item->setText(kNoticeDaysColumn, QString::number(notice.days));
        item->setTextAlignment(kNoticeDaysColumn, Qt::AlignRight | Qt::AlignVCenter);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // A vacation comes ticked unless the user cleared it before. One unticked, lost by
        // narrowing the range and found again by widening it, is unticked still.
        item->setCheckState(kNoticeEmployeeColumn, unticked_.contains(KeyOf(notice)) ? Qt::Unchecked : Qt::Checked);
        item->setData(kNoticeEmployeeColumn, kIndexRole, static_cast<int>(i));
        const QString file = plan_->Sources()[static_cast<std::size_t>(notice.source)].path;
        // The list shows only the name, so the file and row tell apart two employees of the same
        // name and lead to the line in the schedule.
        item->setToolTip(kNoticeEmployeeColumn, QStringLiteral("%1, строка %2")
                                                    .arg(file.isEmpty() ? QStringLiteral("открытый график") : file)
                                                    .arg(notice.row));
        if (notice.late) {
            // ShowChosenCount counts the late notices by this column having a text, so it must
            // stay empty for all others.
            item->setText(kNoticeMarkColumn, QString::fromUtf8(kLateMark));
            for (int column = 0; column < list_->columnCount(); ++column) {
                item->setForeground(column, kLateColour);
            }
        }
        items << item;
    }
    list_->addTopLevelItems(items);
    for (int column = kNoticeDatesColumn; column < list_->columnCount(); ++column) {
        list_->resizeColumnToContents(column);
    }
    QStringList lines;
    // Refused vacations come before the notes; the summary counts only the refused ones.
    for (const Problems* problems : {&notices_->Refused(), &notices_->Notes()}) {
        for (const Problem& problem : *problems) {
            lines << ProblemLine(problem);
        }
    }
    problems_->addItems(lines);
    ShowChosenCount();
}

void NoticesDialog::ShowChosenCount() {
    if (!notices_) {
        return;
    }
    const std::size_t found = notices_->Notices().size();
    int chosen = 0;
    int late = 0;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        if (item->checkState(kNoticeEmployeeColumn) == Qt::Checked) {
            ++chosen;
        }
        if (!item->text(kNoticeMarkColumn).isEmpty()) {
            ++late;
        }
    }
    // With 5 found and 2 unticked this reads 3 of 5. The late ones are counted over the whole
    // list, ticked or not, so their number can exceed the ticked one.
    QString text = found == 0 ? QStringLiteral("%1 не начинается ни один отпуск.").arg(RangeText(Range()))
                              : QStringLiteral("Отмечено уведомлений: %1 из %2.").arg(chosen).arg(found);
    if (late > 0) {
        text += QStringLiteral(" Меньше двух недель до начала отпуска: %1.").arg(late);
    }
    if (!notices_->Refused().empty()) {
        text += QStringLiteral(" Отпусков, которым уведомление составить нельзя: %1 (см. проверку).")
                    .arg(notices_->Refused().size());
    }
    if (!text.isEmpty()) {
        // The sentence opens with the range's own words when nothing was found, and these may
        // begin with a small letter; the other wording has its capital already.
        text[0] = text[0].toUpper();
    }
    summary_->setText(text);
    // The only place that enables the button: a finished search with at least one tick is needed.
    write_->setEnabled(chosen > 0);
}

void NoticesDialog::ItemChanged(QTreeWidgetItem* item, int column) {
    if (column != kNoticeEmployeeColumn || !notices_) {
        return;
    }
    const QString key =
        KeyOf(notices_->Notices()[static_cast<std::size_t>(item->data(kNoticeEmployeeColumn, kIndexRole).toInt())]);
    if (item->checkState(kNoticeEmployeeColumn) == Qt::Checked) {
        unticked_.remove(key);
    } else {
        // The cleared ticks are stored rather than the set ones, so a vacation that first appears
        // in a later search comes ticked.
        unticked_.insert(key);
    }
    ShowChosenCount();
}

// Names a vacation across searches and readings, where an index would not hold. The dates are part
// of the key: when a file is read again with row 3, period 1 moved to other days, it counts as a
// new vacation and comes ticked.
QString NoticesDialog::KeyOf(const VacationNotice& notice) const {
    return QStringLiteral("%1\n%2\n%3\n%4\n%5")
        .arg(plan_->Sources()[static_cast<std::size_t>(notice.source)].path)
        .arg(notice.row)
        .arg(notice.period)
        .arg(FormDate(notice.start), FormDate(notice.end));
}

// The range and the notice date are not stored, as they are set from today each time the dialog
// opens. The next number is left to RunNoticesDialog, since no notice is written yet.
void NoticesDialog::accept() {
    header_->Header().Save(settings_);
    settings_.setValue(QLatin1String(kStaffListKey), files_->StaffList());
    settings_.setValue(QLatin1String(kFilesKey), files_->AddedFiles());
    files_->SaveUnits(settings_);
    QDialog::accept();
}

void RunNoticesDialog(QWidget* parent, const core::ScheduleTable& openSchedule, const QString& openFile) {
    QSettings settings;
    // The day is taken once and passed in, so every default of the dialog rests on the same day
    // even if it stays open past midnight.
    NoticesDialog dialog(settings, openSchedule, openFile, QDateOf(core::Today()), parent);
    if (!platform::CurrentSeams().runDialog(dialog)) {
        return;
    }
    const std::vector<VacationNotice> chosen = dialog.Chosen();
    if (chosen.empty()) {
        return;
    }
    // Giving up here writes nothing and uses up no number, though accept has already saved the
    // fields.
    const std::optional<QString> path = dialog.askPdfPath(parent, dialog.SuggestedPath());
    if (!path) {
        return;
    }
    const NoticeIssue issue = dialog.Issue();
    WriteNoticesPdf(chosen, dialog.Header(), NoticesTitle(dialog.Range()), issue, *path);
    // Reached only when the writing did not throw, so a failed document leaves the stored number
    // as it was. A first number of 15 with 3 notices stores 18, which the dialog offers next time.
    settings.setValue(QLatin1String(kNextNumberKey), issue.firstNumber + static_cast<int>(chosen.size()));
    platform::CurrentSeams().showWrittenFile(parent, *path);
}

}  // namespace report
