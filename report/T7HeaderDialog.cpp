/*
 * Lets the user edit the saved header fields. The constructor builds the rows and then fills them
 * from the settings through SetHeader; Header reads the widgets back into a value, and accept
 * stores that value. Until accept runs, edits live in the widgets alone, so cancelling leaves the
 * settings as they were. A year of 0 in T7Header corresponds to the spin box's lowest value, and
 * SetHeader and Header must agree on that mapping.
 */
#include "report/T7HeaderDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace report {

namespace {

constexpr char kTitle[] = "График отпусков (форма Т-7)";
constexpr char kYearFromSchedule[] = "по графику";
constexpr char kDatePlaceholder[] = "01.12.2026";
// The spin box starts one below this, so 1899 is never a real year but the "not chosen" entry.
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
constexpr int kMinEditWidth = 320;

}  // namespace

T7HeaderDialog::T7HeaderDialog(QSettings& settings, QWidget* parent) : QDialog(parent), settings_(settings) {
    setWindowTitle(QString::fromUtf8(kTitle));
    setObjectName(QStringLiteral("T7HeaderDialog"));
    auto* layout = new QVBoxLayout(this);
    // Must exist before the first AddEdit, which appends its row here. The order of the calls
    // below is the order of the rows on screen.
    form_ = new QFormLayout;
    layout->addLayout(form_);
    organization_ = AddEdit("organizationEdit", "Организация:");
    okpo_ = AddEdit("okpoEdit", "Код по ОКПО:");
    department_ = AddEdit("departmentEdit", "Структурное подразделение:");
    documentNumber_ = AddEdit("documentNumberEdit", "Номер документа:");
    documentDate_ = AddEdit("documentDateEdit", "Дата составления:");
    year_ = new QSpinBox(this);
    year_->setObjectName(QStringLiteral("yearSpin"));
    year_->setRange(kFirstYear - 1, kLastYear);  // the lowest value stands for "take it from the schedule"
    year_->setSpecialValueText(QString::fromUtf8(kYearFromSchedule));
    form_->addRow(QString::fromUtf8("На год:"), year_);
    headPosition_ = AddEdit("headPositionEdit", "Должность руководителя:");
    headName_ = AddEdit("headNameEdit", "Руководитель (расшифровка подписи):");
    approvalDate_ = AddEdit("approvalDateEdit", "Дата утверждения:");
    unionOpinionDate_ = AddEdit("unionOpinionDateEdit", "Мнение профсоюзного органа от:");
    unionOpinionNumber_ = AddEdit("unionOpinionNumberEdit", "Номер документа профсоюзного органа:");
    hrPosition_ = AddEdit("hrPositionEdit", "Должность руководителя кадровой службы:");
    hrName_ = AddEdit("hrNameEdit", "Руководитель кадровой службы (расшифровка подписи):");
    // Only a hint in an empty field: the dates are free text and no validator or input mask is
    // set.
    for (QLineEdit* date : {documentDate_, approvalDate_, unionOpinionDate_}) date->setPlaceholderText(QString::fromUtf8(kDatePlaceholder));

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QString::fromUtf8("Сохранить"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QString::fromUtf8("Отмена"));
    // accept is virtual and overridden here, so the OK button saves before it closes.
    connect(buttons, &QDialogButtonBox::accepted, this, &T7HeaderDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &T7HeaderDialog::reject);
    layout->addWidget(buttons);
    // Comes last because SetHeader writes to every edit and to the spin box, and all of them must
    // have been created.
    SetHeader(T7Header::Load(settings_));
}

// The dialog is the parent and so owns the edit; the returned pointer is for access only. Labels
// are Cyrillic and need UTF-8, while object names are plain ASCII.
QLineEdit* T7HeaderDialog::AddEdit(const char* objectName, const char* label) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setMinimumWidth(kMinEditWidth);
    form_->addRow(QString::fromUtf8(label), edit);
    return edit;
}

T7Header T7HeaderDialog::Header() const {
    T7Header header;
    header.organization = organization_->text().trimmed();
    header.okpo = okpo_->text().trimmed();
    header.department = department_->text().trimmed();
    header.documentNumber = documentNumber_->text().trimmed();
    header.documentDate = documentDate_->text().trimmed();
    // 1899 becomes 0, and 2026 stays 2026.
    header.year = year_->value() < kFirstYear ? 0 : year_->value();
    header.headPosition = headPosition_->text().trimmed();
    header.headName = headName_->text().trimmed();
    header.approvalDate = approvalDate_->text().trimmed();
    header.unionOpinionDate = unionOpinionDate_->text().trimmed();
    header.unionOpinionNumber = unionOpinionNumber_->text().trimmed();
    header.hrPosition = hrPosition_->text().trimmed();
    header.hrName = hrName_->text().trimmed();
    return header;
}

void T7HeaderDialog::SetHeader(const T7Header& header) {
    organization_->setText(header.organization);
    okpo_->setText(header.okpo);
    department_->setText(header.department);
    documentNumber_->setText(header.documentNumber);
    documentDate_->setText(header.documentDate);
    // Anything outside 1900 to 2100 selects the lowest value, shown as its special text. Without
    // the test the spin box would clamp by itself, and a stored 2150 would appear as a chosen
    // 2100.
    year_->setValue(header.year >= kFirstYear && header.year <= kLastYear ? header.year : year_->minimum());
    headPosition_->setText(header.headPosition);
    headName_->setText(header.headName);
    approvalDate_->setText(header.approvalDate);
    unionOpinionDate_->setText(header.unionOpinionDate);
    unionOpinionNumber_->setText(header.unionOpinionNumber);
    hrPosition_->setText(header.hrPosition);
    hrName_->setText(header.hrName);
}

void T7HeaderDialog::accept() {
    // Saved before the base call, which emits the accepted signal, so that whoever reacts to it
    // already finds the new values in the settings.
    Header().Save(settings_);
    QDialog::accept();
}

}  // namespace report
