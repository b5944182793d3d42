#pragma once
// What a document covers: the schedule files (the one open in the window first; «Добавить…»,
// «Убрать»), each with the structural unit it stands for (typed in its row, remembered per file),
// the staff list and the year. Shared by the documents' dialogs; tells `Changed` whenever the
// plan to check is another one.
#include <functional>
#include <optional>

#include <QGroupBox>
#include <QHash>
#include <QStringList>

class QFormLayout;
class QLineEdit;
class QPushButton;
class QSettings;
class QSpinBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace report {

// Columns of the list of schedules.
inline constexpr int kPlanFileColumn = 0;
inline constexpr int kPlanUnitColumn = 1;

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
    // The unit typed for each schedule, by its path (the open one's too); files left blank are
    // not named.
    QHash<QString, QString> Units() const;

    void SetAddedFiles(const QStringList& files);
    void SetStaffList(const QString& path);
    void SetYear(int year);
    void SetUnit(const QString& path, const QString& unit);
    // The units remembered per file: those of the files listed are filled in, and later added
    // files take theirs; SaveUnits keeps the ones now typed for next time.
    void LoadUnits(const QSettings& settings);
    void SaveUnits(QSettings& settings) const;
    // A document that takes no year (the notices, the order) shows only the files.
    void HideYear();

signals:
    void Changed();

private:
    QTreeWidgetItem* AddItem(const QString& path, const QString& shown);
    void AddFiles();
    void RemoveChosen();
    void ChooseStaffList();

    QString openFile_;
    bool openIncluded_ = true;
    QHash<QString, QString> remembered_;
    QTreeWidget* files_;
    QPushButton* remove_;
    QFormLayout* form_;
    QLineEdit* staff_;
    QSpinBox* year_;
};

}  // namespace report
