#include "report/dialogs/PlanFilesBox.h"

#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace report {

namespace {

constexpr char kTitle[] = "Графики и список сотрудников";
constexpr char kUnsavedSchedule[] = "Открытый график (не сохранён)";
constexpr char kOpenMark[] = " (открыт)";
constexpr char kYearFromSchedule[] = "по графикам";
constexpr char kScheduleFilter[] = "Графики (.grf) (*.grf)";
constexpr char kStaffFilter[] = "Списки сотрудников (*.csv *.xlsx);;Все файлы (*)";
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
constexpr int kOpenRole = Qt::UserRole + 1;  // marks the window's own schedule in the list

}  // namespace

PlanFilesBox::PlanFilesBox(const QString& openFile, QWidget* parent) : QGroupBox(QString::fromUtf8(kTitle), parent) {
    setObjectName(QStringLiteral("planFiles"));
    askScheduleFiles = [](QWidget* owner) {
        return QFileDialog::getOpenFileNames(owner, QStringLiteral("Добавить графики"), QString(),
                                             QString::fromUtf8(kScheduleFilter));
    };
    askStaffList = [](QWidget* owner) -> std::optional<QString> {
        const QString path = QFileDialog::getOpenFileName(owner, QStringLiteral("Список сотрудников"), QString(),
                                                          QString::fromUtf8(kStaffFilter));
        if (path.isEmpty()) {
            return std::nullopt;
        }
        return path;
    };

    auto* layout = new QVBoxLayout(this);
    files_ = new QListWidget(this);
    files_->setObjectName(QStringLiteral("scheduleList"));
    files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    auto* open = new QListWidgetItem(
        openFile.isEmpty() ? QString::fromUtf8(kUnsavedSchedule) : openFile + QString::fromUtf8(kOpenMark), files_);
    open->setData(kOpenRole, true);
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
    staff_->setPlaceholderText(QStringLiteral("без списка: графы 2 и 4 пусты"));
    auto* chooseStaff = new QPushButton(QStringLiteral("&Выбрать…"), this);
    chooseStaff->setObjectName(QStringLiteral("staffButton"));
    staffRow->addWidget(staff_);
    staffRow->addWidget(chooseStaff);
    form->addRow(QStringLiteral("Список сотрудников:"), staffRow);
    year_ = new QSpinBox(this);
    year_->setObjectName(QStringLiteral("yearSpin"));
    year_->setRange(kFirstYear - 1, kLastYear);  // the lowest value stands for "take it from the schedules"
    year_->setSpecialValueText(QString::fromUtf8(kYearFromSchedule));
    form->addRow(QStringLiteral("На год:"), year_);
    department_ = new QLineEdit(this);
    department_->setObjectName(QStringLiteral("departmentEdit"));
    department_->setPlaceholderText(QStringLiteral("для одного графика, если список его не даёт"));
    form->addRow(QStringLiteral("Структурное подразделение:"), department_);
    layout->addLayout(form);

    connect(add, &QPushButton::clicked, this, &PlanFilesBox::AddFiles);
    connect(remove_, &QPushButton::clicked, this, &PlanFilesBox::RemoveChosen);
    connect(chooseStaff, &QPushButton::clicked, this, &PlanFilesBox::ChooseStaffList);
    connect(staff_, &QLineEdit::editingFinished, this, &PlanFilesBox::Changed);
    connect(department_, &QLineEdit::editingFinished, this, &PlanFilesBox::Changed);
    connect(year_, &QSpinBox::valueChanged, this, &PlanFilesBox::Changed);
    connect(files_, &QListWidget::itemSelectionChanged, this,
            [this] { remove_->setEnabled(!files_->selectedItems().isEmpty()); });
    remove_->setEnabled(false);
    UpdateDepartment();
}

QStringList PlanFilesBox::AddedFiles() const {
    QStringList files;
    for (int i = 0; i < files_->count(); ++i) {
        if (!files_->item(i)->data(kOpenRole).toBool()) {
            files << files_->item(i)->text();
        }
    }
    return files;
}

QString PlanFilesBox::StaffList() const { return staff_->text().trimmed(); }
int PlanFilesBox::Year() const { return year_->value() < kFirstYear ? 0 : year_->value(); }
QString PlanFilesBox::Department() const {
    return department_->isEnabled() ? department_->text().trimmed() : QString();
}

void PlanFilesBox::SetAddedFiles(const QStringList& files) {
    for (const QString& file : files) {
        if (!file.isEmpty()) {
            new QListWidgetItem(file, files_);
        }
    }
    UpdateDepartment();
    emit Changed();
}

void PlanFilesBox::SetStaffList(const QString& path) {
    staff_->setText(path);
    emit Changed();
}

void PlanFilesBox::SetYear(int year) {
    year_->setValue(year >= kFirstYear && year <= kLastYear ? year : year_->minimum());
}

void PlanFilesBox::SetDepartment(const QString& department) { department_->setText(department); }

void PlanFilesBox::HideYearAndDepartment() {
    form_->setRowVisible(year_, false);
    form_->setRowVisible(department_, false);
}

void PlanFilesBox::AddFiles() {
    const QStringList chosen = askScheduleFiles(this);
    if (chosen.isEmpty()) {
        return;
    }
    const QStringList present = AddedFiles();
    for (const QString& file : chosen) {
        if (!present.contains(file)) {
            new QListWidgetItem(file, files_);
        }
    }
    UpdateDepartment();
    emit Changed();
}

void PlanFilesBox::RemoveChosen() {
    const QList<QListWidgetItem*> chosen = files_->selectedItems();
    if (chosen.isEmpty()) {
        return;
    }
    for (QListWidgetItem* item : chosen) {
        if (item->data(kOpenRole).toBool()) {
            openIncluded_ = false;
        }
        delete item;
    }
    UpdateDepartment();
    emit Changed();
}

void PlanFilesBox::ChooseStaffList() {
    if (const std::optional<QString> path = askStaffList(this)) {
        SetStaffList(*path);
    }
}

// A unit for every line makes sense only for the lines of one file.
void PlanFilesBox::UpdateDepartment() { department_->setEnabled(files_->count() == 1); }

}  // namespace report
