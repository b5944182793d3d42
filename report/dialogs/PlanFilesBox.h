#pragma once
// What a document covers: the schedule files (the one open in the window first; «Добавить…»,
// «Убрать»), the staff list, the year and the unit of a single file. Shared by the documents'
// dialogs; tells `Changed` whenever the plan to check is another one.
#include <functional>
#include <optional>

#include <QGroupBox>
#include <QStringList>

class QFormLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace report {

class PlanFilesBox : public QGroupBox {
    Q_OBJECT
public:
    // `openFile` names the window's schedule (empty when it was never saved).
    PlanFilesBox(const QString& openFile, QWidget* parent = nullptr);

    // Asks for schedule files to add; replaceable by tests.
    std::function<QStringList(QWidget* parent)> askScheduleFiles;
    // Asks for the staff list; nullopt when cancelled; replaceable by tests.
    std::function<std::optional<QString>(QWidget* parent)> askStaffList;

    bool OpenScheduleIncluded() const { return openIncluded_; }
    QStringList AddedFiles() const;  // in the list's order, the open schedule left out
    QString StaffList() const;
    int Year() const;  // 0: the year most vacations start in
    QString Department() const;

    void SetAddedFiles(const QStringList& files);
    void SetStaffList(const QString& path);
    void SetYear(int year);
    void SetDepartment(const QString& department);
    // A document that takes neither the year nor a unit (the notices) shows only the files.
    void HideYearAndDepartment();

signals:
    void Changed();

private:
    void AddFiles();
    void RemoveChosen();
    void ChooseStaffList();
    void UpdateDepartment();

    bool openIncluded_ = true;
    QListWidget* files_;
    QPushButton* remove_;
    QFormLayout* form_;
    QLineEdit* staff_;
    QSpinBox* year_;
    QLineEdit* department_;
};

}  // namespace report
