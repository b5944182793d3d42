#pragma once
// The header fields of a vacation document as edits (organisation, codes, the document's number
// and date, the union's opinion, the signatories), shared by the documents' dialogs. The date
// edits hint at today's date.
#include <vector>

#include <QGroupBox>

#include "report/DocumentHeader.h"

class QFormLayout;
class QLineEdit;

namespace report {

class HeaderFieldsBox : public QGroupBox {
    Q_OBJECT
public:
    explicit HeaderFieldsBox(QWidget* parent = nullptr);

    DocumentHeader Header() const;  // each field trimmed
    void SetHeader(const DocumentHeader& header);
    // Shows only the edits of `fields` (a document that needs no more); the others keep their
    // values all the same, so Header() still gives every field.
    void ShowOnly(const std::vector<QString DocumentHeader::*>& fields);

private:
    QLineEdit* AddEdit(QFormLayout* form, const char* objectName, const char* label, QString DocumentHeader::*field);

    QFormLayout* form_;
    std::vector<std::pair<QLineEdit*, QString DocumentHeader::*>> edits_;
};

}  // namespace report
