#pragma once
// The header fields of a vacation document as edits (organisation, codes, the document's number
// and date, the union's opinion, the signatories), shared by the documents' dialogs. The dates
// are date fields: typed in any form the main window reads, shown as 01.06.2027, and an empty
// one is a blank the document leaves to be filled in by hand.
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

    DocumentHeader Header() const;  // each field trimmed, each date as its field shows it once left
    void SetHeader(const DocumentHeader& header);
    // Shows only the edits of `fields` (a document that needs no more); the others keep their
    // values all the same, so Header() still gives every field.
    void ShowOnly(const std::vector<QString DocumentHeader::*>& fields);

private:
    enum class Kind { Text, Date };
    void AddEdit(QFormLayout* form, const char* objectName, const char* label, QString DocumentHeader::*field,
                 Kind kind = Kind::Text);

    QFormLayout* form_;
    std::vector<std::pair<QLineEdit*, QString DocumentHeader::*>> edits_;
};

}  // namespace report
