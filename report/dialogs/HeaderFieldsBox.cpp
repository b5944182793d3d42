/*
 * Ties each edit to one member of DocumentHeader by a pointer to member. AddEdit builds a row and
 * records the pair in edits_; Header, SetHeader and ShowOnly are loops over that list, so a
 * further field needs one more AddEdit call and no change in them.
 */
#include "report/dialogs/HeaderFieldsBox.h"

#include <algorithm>

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "report/dialogs/DateField.h"

namespace report {

namespace {

constexpr char kTitle[] = "Шапка и подписи";
constexpr int kMinEditWidth = 320;
constexpr int kMinDateWidth = 120;

}  // namespace

HeaderFieldsBox::HeaderFieldsBox(QWidget* parent) : QGroupBox(QString::fromUtf8(kTitle), parent) {
    setObjectName(QStringLiteral("headerFields"));
    auto* form = new QFormLayout(this);
    form_ = form;
    AddEdit(form, "organizationEdit", "Организация:", &DocumentHeader::organization);
    AddEdit(form, "okpoEdit", "Код по ОКПО:", &DocumentHeader::okpo);
    AddEdit(form, "documentNumberEdit", "Номер документа:", &DocumentHeader::documentNumber);
    AddEdit(form, "documentDateEdit", "Дата составления:", &DocumentHeader::documentDate, Kind::Date);
    AddEdit(form, "unionOpinionDateEdit", "Мнение профсоюзного органа от:", &DocumentHeader::unionOpinionDate,
            Kind::Date);
    AddEdit(form, "unionOpinionNumberEdit",
            "Номер документа профсоюзного органа:", &DocumentHeader::unionOpinionNumber);
    AddEdit(form, "headPositionEdit", "Должность руководителя:", &DocumentHeader::headPosition);
    AddEdit(form, "headNameEdit", "Руководитель (расшифровка подписи):", &DocumentHeader::headName);
    AddEdit(form, "approvalDateEdit", "Дата утверждения:", &DocumentHeader::approvalDate, Kind::Date);
    AddEdit(form, "hrPositionEdit", "Должность руководителя кадровой службы:", &DocumentHeader::hrPosition);
    AddEdit(form, "hrNameEdit", "Руководитель кадровой службы (расшифровка подписи):", &DocumentHeader::hrName);
}

void HeaderFieldsBox::AddEdit(QFormLayout* form, const char* objectName, const char* label,
                              QString DocumentHeader::*field, Kind kind) {
    // Both kinds are kept as QLineEdit pointers in edits_; Header finds the date fields again by
    // their class.
    QLineEdit* edit = kind == Kind::Date ? new DateField(objectName, this) : new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setMinimumWidth(kind == Kind::Date ? kMinDateWidth : kMinEditWidth);
    auto* caption = new QLabel(QString::fromUtf8(label), this);
    caption->setBuddy(edit);
    form->addRow(caption, edit);
    edits_.emplace_back(edit, field);
}

DocumentHeader HeaderFieldsBox::Header() const {
    DocumentHeader header;
    for (const auto& [edit, field] : edits_) {
        // A date field holding 1.6.2027 gives 01.06.2027 even while it still has the focus, since
        // DocumentText reads the text anew and does not wait for Tidy.
        const auto* date = qobject_cast<const DateField*>(edit);
        header.*field = date != nullptr ? date->DocumentText() : edit->text().trimmed();
    }
    return header;
}

void HeaderFieldsBox::SetHeader(const DocumentHeader& header) {
    for (const auto& [edit, field] : edits_) {
        // Tidy runs on editingFinished, not on setText, so a stored text that names no day is
        // shown as it stands and raises no hint on loading.
        edit->setText(header.*field);
    }
}

void HeaderFieldsBox::ShowOnly(const std::vector<QString DocumentHeader::*>& fields) {
    for (const auto& [edit, field] : edits_) {
        // The row is looked up by its edit and hidden as a whole, so the caption goes with it.
        form_->setRowVisible(edit, std::find(fields.begin(), fields.end(), field) != fields.end());
    }
}

}  // namespace report
