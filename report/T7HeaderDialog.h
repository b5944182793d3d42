#pragma once
// Asks for the header fields of form T-7 before an export; shows the ones entered last time and
// remembers the new ones when the user confirms.
#include <QDialog>

#include "report/T7Header.h"

class QFormLayout;
class QLineEdit;
class QSettings;
class QSpinBox;

namespace report {

class T7HeaderDialog : public QDialog {
    Q_OBJECT
public:
    // `settings` must outlive the dialog; the fields are loaded from it at once.
    explicit T7HeaderDialog(QSettings& settings, QWidget* parent = nullptr);

    T7Header Header() const;
    void SetHeader(const T7Header& header);

    // Saves the fields to the settings, then closes the dialog as accepted.
    void accept() override;

private:
    QLineEdit* AddEdit(const char* objectName, const char* label);

    QSettings& settings_;
    QFormLayout* form_;
    QLineEdit* organization_;
    QLineEdit* okpo_;
    QLineEdit* department_;
    QLineEdit* documentNumber_;
    QLineEdit* documentDate_;
    QSpinBox* year_;
    QLineEdit* headPosition_;
    QLineEdit* headName_;
    QLineEdit* approvalDate_;
    QLineEdit* unionOpinionDate_;
    QLineEdit* unionOpinionNumber_;
    QLineEdit* hrPosition_;
    QLineEdit* hrName_;
};

}  // namespace report
