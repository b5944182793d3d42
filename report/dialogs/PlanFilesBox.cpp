/*
 * A group box that collects the input of a report: the schedule files with a unit for each, the
 * staff list and the year. The tree rows are the storage itself: the path and the mark of the
 * window's own schedule sit in item data, and AddedFiles and Units read them back row by row.
 * Edits by the user and the loading methods end in the Changed signal, on which the owner rereads
 * its data; bulk changes block the tree's signals and emit it once. Units are remembered by path
 * in the settings, so LoadUnits should run before SetAddedFiles for new rows to be filled at once.
 */
#include "report/dialogs/PlanFilesBox.h"

#include <algorithm>

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace report {

namespace {

constexpr char kTitle[] = "Графики и список сотрудников";
constexpr char kUnsavedSchedule[] = "Открытый график (не сохранён)";
constexpr char kOpenMark[] = " (открыт)";
constexpr char kYearFromSchedule[] = "по графикам";
constexpr char kScheduleFilter[] = "Графики (.grf) (*.grf)";
constexpr char kStaffFilter[] = "Списки сотрудников (*.csv *.xlsx);;Все файлы (*)";
// Holds a map from schedule path to unit name, shared by the dialogs that call LoadUnits and
// SaveUnits.
constexpr char kUnitsKey[] = "report/scheduleUnits";
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
constexpr int kOpenRole = Qt::UserRole + 1;  // marks the window's own schedule in the list
constexpr int kPathRole = Qt::UserRole + 2;  // the schedule's path, as the request names it
constexpr int kListHeight = 120;
// A file field shows a folder and a name of about this many characters; longer ones whole in
// the tooltip.
constexpr int kFileFieldChars = 48;
constexpr int kUnitColumnChars = 18;
constexpr char kNoStaffHint[] = "Без списка сотрудников должность и табельный номер в документе остаются пустыми.";
constexpr char kUnitTip[] =
    "Подразделение, за которое считается график, если список сотрудников его не даёт; "
    "без него — имя файла";

}  // namespace

// Builds the widgets with the open schedule as the first row, and connects the signals last, so
// that setting up the rows and the year's range does not announce a change.
PlanFilesBox::PlanFilesBox(const QString& openFile, QWidget* parent)
    : QGroupBox(QString::fromUtf8(kTitle), parent), openFile_(openFile) {
    setObjectName(QStringLiteral("planFiles"));
    askScheduleFiles = [](QWidget* owner) {
        return QFileDialog::getOpenFileNames(owner, QStringLiteral("Добавить графики"), QString(),
                                             QString::fromUtf8(kScheduleFilter));
    };
    // An empty path is what the file dialog returns on cancel; it becomes nullopt, so that
    // cancelling does not clear the staff list already chosen.
    askStaffList = [](QWidget* owner) -> std::optional<QString> {
        const QString path = QFileDialog::getOpenFileName(owner, QStringLiteral("Список сотрудников"), QString(),
                                                          QString::fromUtf8(kStaffFilter));
        if (path.isEmpty()) {
            return std::nullopt;
        }
        return path;
    };

    auto* layout = new QVBoxLayout(this);
    files_ = new QTreeWidget(this);
    files_->setObjectName(QStringLiteral("scheduleList"));
    files_->setRootIsDecorated(false);
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    files_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                            QAbstractItemView::SelectedClicked);
    files_->setHeaderLabels({QStringLiteral("График"), QStringLiteral("Подразделение")});
    files_->headerItem()->setToolTip(kPlanUnitColumn, QString::fromUtf8(kUnitTip));
    files_->header()->setSectionResizeMode(kPlanFileColumn, QHeaderView::Stretch);
    // Otherwise the header would stretch the last column, the unit, and override the width set for
    // it below.
    files_->header()->setStretchLastSection(false);
    files_->header()->setSectionResizeMode(kPlanUnitColumn, QHeaderView::Interactive);
    // Room for a folder and a file's name, and for a unit's name beside it.
    const int characterWidth = files_->fontMetrics().averageCharWidth();
    // At an average character width of 7 pixels the column gets 18 * 7 = 126 pixels, or more if
    // its heading needs it; the whole list is then at least (48 + 18) * 7 = 462 wide.
    files_->header()->resizeSection(kPlanUnitColumn, std::max(kUnitColumnChars * characterWidth,
                                                              files_->header()->sectionSizeHint(kPlanUnitColumn)));
    files_->setMinimumWidth((kFileFieldChars + kUnitColumnChars) * characterWidth);
    files_->setMinimumHeight(kListHeight);
    QTreeWidgetItem* open = AddItem(
        openFile, openFile.isEmpty() ? QString::fromUtf8(kUnsavedSchedule) : openFile + QString::fromUtf8(kOpenMark));
    // The mark, not the path, tells this row apart, because an unsaved schedule has an empty path.
    open->setData(kPlanFileColumn, kOpenRole, true);
    layout->addWidget(files_);
    auto* buttons = new QHBoxLayout;
    auto* add = new QPushButton(QStringLiteral("&Добавить…"), this);
    add->setObjectName(QStringLiteral("addButton"));
    remove_ = new QPushButton(QStringLiteral("&Убрать"), this);
    remove_->setObjectName(QStringLiteral("removeButton"));
    buttons->addWidget(add);
    buttons->addWidget(remove_);
    buttons->addStretch();
    layout->addLayout(buttons);

    auto* form = new QFormLayout;
    form_ = form;
    auto* staffRow = new QHBoxLayout;
    staff_ = new QLineEdit(this);
    staff_->setObjectName(QStringLiteral("staffEdit"));
    staff_->setMinimumWidth(kFileFieldChars * staff_->fontMetrics().averageCharWidth());
    staff_->setToolTip(QString::fromUtf8(kNoStaffHint));
    // The whole path where the field is too narrow for it.
    connect(staff_, &QLineEdit::textChanged, staff_, [this](const QString& path) {
        staff_->setToolTip(path.isEmpty() ? QString::fromUtf8(kNoStaffHint) : path);
    });
    auto* chooseStaff = new QPushButton(QStringLiteral("&Выбрать…"), this);
    chooseStaff->setObjectName(QStringLiteral("staffButton"));
    staffRow->addWidget(staff_);
    staffRow->addWidget(chooseStaff);
    form->addRow(QStringLiteral("Список сотрудников:"), staffRow);
    auto* staffHint = new QLabel(QString::fromUtf8(kNoStaffHint), this);
    staffHint->setObjectName(QStringLiteral("staffHint"));
    staffHint->setWordWrap(true);
    form->addRow(QString(), staffHint);
    year_ = new QSpinBox(this);
    year_->setObjectName(QStringLiteral("yearSpin"));
    year_->setRange(kFirstYear - 1, kLastYear);  // the lowest value stands for "take it from the schedules"
    year_->setSpecialValueText(QString::fromUtf8(kYearFromSchedule));
    form->addRow(QStringLiteral("На год:"), year_);
    layout->addLayout(form);

    connect(add, &QPushButton::clicked, this, &PlanFilesBox::AddFiles);
    connect(remove_, &QPushButton::clicked, this, &PlanFilesBox::RemoveChosen);
    connect(chooseStaff, &QPushButton::clicked, this, &PlanFilesBox::ChooseStaffList);
    // Sent on Enter or when the field loses focus, not on each keystroke, so half-typed paths are
    // not read.
    connect(staff_, &QLineEdit::editingFinished, this, &PlanFilesBox::Changed);
    connect(year_, &QSpinBox::valueChanged, this, &PlanFilesBox::Changed);
    // Only the unit column counts as a change: the path of a row is kept in its data, not in the
    // text of the file column.
    connect(files_, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem*, int column) {
        if (column == kPlanUnitColumn) {
            emit Changed();
        }
    });
    connect(files_, &QTreeWidget::itemSelectionChanged, this,
            [this] { remove_->setEnabled(!files_->selectedItems().isEmpty()); });
    remove_->setEnabled(false);
}

// The tree's signals are blocked because setting the unit's text would otherwise emit Changed for
// each row; callers announce the change once when they are done. A path with no remembered unit
// gets an empty one.
QTreeWidgetItem* PlanFilesBox::AddItem(const QString& path, const QString& shown) {
    const QSignalBlocker quiet(files_);
    auto* item = new QTreeWidgetItem(files_);
    item->setText(kPlanFileColumn, shown);
    item->setToolTip(kPlanFileColumn, shown);
    item->setData(kPlanFileColumn, kPathRole, path);
    item->setText(kPlanUnitColumn, remembered_.value(path));
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

// Lists the paths in row order and leaves out the window's own schedule, which the owner passes on
// from memory.
QStringList PlanFilesBox::AddedFiles() const {
    QStringList files;
    for (int i = 0; i < files_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = files_->topLevelItem(i);
        if (!item->data(kPlanFileColumn, kOpenRole).toBool()) {
            files << item->data(kPlanFileColumn, kPathRole).toString();
        }
    }
    return files;
}

QString PlanFilesBox::StaffList() const { return staff_->text().trimmed(); }
// The spin box bottoms out at 1899, shown as «по графикам»; that value is returned as 0, while
// 1900 to 2100 come back unchanged.
int PlanFilesBox::Year() const { return year_->value() < kFirstYear ? 0 : year_->value(); }

// Includes the open schedule, under an empty key if it was never saved. Rows with a blank unit are
// left out, so a missing key means that no unit was given.
QHash<QString, QString> PlanFilesBox::Units() const {
    QHash<QString, QString> units;
    for (int i = 0; i < files_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = files_->topLevelItem(i);
        const QString unit = item->text(kPlanUnitColumn).trimmed();
        if (!unit.isEmpty()) {
            units.insert(item->data(kPlanFileColumn, kPathRole).toString(), unit);
        }
    }
    return units;
}

// Appends to the rows already there and does not clear them, so it suits a single call when the
// saved list is loaded. Empty names are skipped, and Changed is sent even for an empty list.
void PlanFilesBox::SetAddedFiles(const QStringList& files) {
    for (const QString& file : files) {
        if (!file.isEmpty()) {
            AddItem(file, file);
        }
    }
    emit Changed();
}

// Setting the text from code does not trigger editingFinished, so Changed has to be sent by hand.
void PlanFilesBox::SetStaffList(const QString& path) {
    staff_->setText(path);
    emit Changed();
}

// A year outside 1900 to 2100, such as 0, selects the special lowest value. The spin box itself
// reports the change, and only if its value differs.
void PlanFilesBox::SetYear(int year) {
    year_->setValue(year >= kFirstYear && year <= kLastYear ? year : year_->minimum());
}

void PlanFilesBox::SetUnit(const QString& path, const QString& unit) {
    for (int i = 0; i < files_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = files_->topLevelItem(i);
        if (item->data(kPlanFileColumn, kPathRole).toString() == path) {
            item->setText(kPlanUnitColumn, unit);  // tells Changed
        }
    }
}

// Replaces the remembered units, which AddItem uses for rows added later, and then completes the
// rows already present.
void PlanFilesBox::LoadUnits(const QSettings& settings) {
    const QVariantMap units = settings.value(QLatin1String(kUnitsKey)).toMap();
    remembered_.clear();
    for (auto it = units.cbegin(); it != units.cend(); ++it) {
        remembered_.insert(it.key(), it.value().toString());
    }
    const QSignalBlocker quiet(files_);
    for (int i = 0; i < files_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = files_->topLevelItem(i);
        const QString path = item->data(kPlanFileColumn, kPathRole).toString();
        // Only blank units are filled, so one typed by the user is not overwritten; an unsaved
        // schedule has no path to look up.
        if (!path.isEmpty() && item->text(kPlanUnitColumn).isEmpty()) {
            item->setText(kPlanUnitColumn, remembered_.value(path));
        }
    }
    emit Changed();
}

// Starts from the stored map, so units of files not in the list now are kept. With A and B stored,
// and a list holding A with a blank unit and C with a new one, the result has B and C.
void PlanFilesBox::SaveUnits(QSettings& settings) const {
    QVariantMap units = settings.value(QLatin1String(kUnitsKey)).toMap();
    for (int i = 0; i < files_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = files_->topLevelItem(i);
        const QString path = item->data(kPlanFileColumn, kPathRole).toString();
        if (path.isEmpty()) {
            continue;  // a schedule never saved has no name to remember it by
        }
        const QString unit = item->text(kPlanUnitColumn).trimmed();
        if (unit.isEmpty()) {
            units.remove(path);
        } else {
            units.insert(path, unit);
        }
    }
    settings.setValue(QLatin1String(kUnitsKey), units);
}

// The hidden field stays at its lowest value unless SetYear is called, so Year() gives 0.
void PlanFilesBox::HideYear() { form_->setRowVisible(year_, false); }

void PlanFilesBox::AddFiles() {
    const QStringList chosen = askScheduleFiles(this);
    if (chosen.isEmpty()) {
        return;
    }
    const QStringList present = AddedFiles();
    for (const QString& file : chosen) {
        // The open schedule needs its own comparison, since AddedFiles leaves it out. Paths are
        // compared as plain strings.
        if (!present.contains(file) && file != openFile_) {
            AddItem(file, file);
        }
    }
    emit Changed();
}

void PlanFilesBox::RemoveChosen() {
    // The list of selected rows is a copy, so deleting rows inside the loop does not disturb it.
    const QList<QTreeWidgetItem*> chosen = files_->selectedItems();
    if (chosen.isEmpty()) {
        return;
    }
    for (QTreeWidgetItem* item : chosen) {
        // Must be read before the row is deleted. The flag records that the window's schedule no
        // longer takes part, as its row, the only other trace, is about to go.
        if (item->data(kPlanFileColumn, kOpenRole).toBool()) {
            openIncluded_ = false;
        }
        // Deleting an item also takes it out of the tree.
        delete item;
    }
    emit Changed();
}

// Cancelling leaves the present staff list and sends no Changed; otherwise SetStaffList sends it.
void PlanFilesBox::ChooseStaffList() {
    if (const std::optional<QString> path = askStaffList(this)) {
        SetStaffList(*path);
    }
}

}  // namespace report
