#include "report/dialogs/HeaderFieldsBox.h"

#include <algorithm>

#include <QFormLayout>
#include <QLineEdit>

#include "core/Clock.h"
#include "report/QtDates.h"

namespace report {

namespace {

constexpr char kTitle[] = "Шапка и подписи";
constexpr char kDateHintFormat[] = "dd.MM.yyyy";
constexpr int kMinEditWidth = 320;

}  // namespace

HeaderFieldsBox::HeaderFieldsBox(QWidget* parent) : QGroupBox(QString::fromUtf8(kTitle), parent) {
    setObjectName(QStringLiteral("headerFields"));
    auto* form = new QFormLayout(this);
    form_ = form;
    AddEdit(form, "organizationEdit", "Организация:", &DocumentHeader::organization);
    AddEdit(form, "okpoEdit", "Код по ОКПО:", &DocumentHeader::okpo);
    AddEdit(form, "documentNumberEdit", "Номер документа:", &DocumentHeader::documentNumber);
    QLineEdit* documentDate = AddEdit(form, "documentDateEdit", "Дата составления:", &DocumentHeader::documentDate);
    QLineEdit* unionDate =
        AddEdit(form, "unionOpinionDateEdit", "Мнение профсоюзного органа от:", &DocumentHeader::unionOpinionDate);
    AddEdit(form, "unionOpinionNumberEdit",
            "Номер документа профсоюзного органа:", &DocumentHeader::unionOpinionNumber);
    AddEdit(form, "headPositionEdit", "Должность руководителя:", &DocumentHeader::headPosition);
    AddEdit(form, "headNameEdit", "Руководитель (расшифровка подписи):", &DocumentHeader::headName);
    QLineEdit* approvalDate = AddEdit(form, "approvalDateEdit", "Дата утверждения:", &DocumentHeader::approvalDate);
    AddEdit(form, "hrPositionEdit", "Должность руководителя кадровой службы:", &DocumentHeader::hrPosition);
    AddEdit(form, "hrNameEdit", "Руководитель кадровой службы (расшифровка подписи):", &DocumentHeader::hrName);
    const QString today = QDateOf(core::Today()).toString(QString::fromLatin1(kDateHintFormat));
    for (QLineEdit* date : {documentDate, unionDate, approvalDate}) {
        date->setPlaceholderText(today);
    }
}

QLineEdit* HeaderFieldsBox::AddEdit(QFormLayout* form, const char* objectName, const char* label,
                                    QString DocumentHeader::*field) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(objectName));
    edit->setMinimumWidth(kMinEditWidth);
    form->addRow(QString::fromUtf8(label), edit);
    edits_.emplace_back(edit, field);
    return edit;
}

DocumentHeader HeaderFieldsBox::Header() const {
    DocumentHeader header;
    for (const auto& [edit, field] : edits_) {
        header.*field = edit->text().trimmed();
    }
    return header;
}

void HeaderFieldsBox::SetHeader(const DocumentHeader& header) {
    for (const auto& [edit, field] : edits_) {
        edit->setText(header.*field);
    }
}

void HeaderFieldsBox::ShowOnly(const std::vector<QString DocumentHeader::*>& fields) {
    for (const auto& [edit, field] : edits_) {
        form_->setRowVisible(edit, std::find(fields.begin(), fields.end(), field) != fields.end());
    }
}

}  // namespace report
