#pragma once
// The main window: 20 employee rows over the schedule, the menu, loading and saving, the row
// display, period editing by keyboard and bar dragging.
//
// Every event handler runs its body inside the platform guard: an error stops the handler
// where it was raised, shows its message and leaves what was changed so far. The operations
// the handlers share (RefreshRow, ApplyBarPosition, MarkOverlaps, LoadSchedule, SaveSchedule)
// throw and leave the showing to the handler that called them.
#include <array>
#include <string>

#include <QMainWindow>
#include <QPixmap>
#include <QString>

#include "core/BarDrag.h"
#include "core/RowDisplay.h"
#include "core/Schedule.h"
#include "core/TypedDate.h"
#include "employees/EmployeesHost.h"

class PeriodListModel;
class QAction;
class QComboBox;
class QHelpEvent;
class QLabel;
class QLineEdit;
class QScrollArea;
class ScheduleGrid;
class TaggedPanel;

class ScheduleWindow : public QMainWindow, public EmployeesHost {
    Q_OBJECT

public:
    explicit ScheduleWindow(QWidget* parent = nullptr);
    ~ScheduleWindow() override;

    // The schedule the window shows: table, period entries and overlap marks.
    const core::Schedule& Schedule() const { return schedule_; }

    // EmployeesHost
    core::ScheduleTable& Table() override;
    void SaveSchedule(const QString& path) override;
    void LoadSchedule(const QString& path) override;
    QString StartDirectory() const override;

    // Opens a schedule file as "Открыть график" does once a name is chosen; an error is shown.
    void OpenSchedule(const QString& path);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    // One employee row: its controls, the bars' drag anchors and the colours last painted.
    // Its ten period entries live in the schedule; the period list shows them through `model`.
    struct Row {
        TaggedPanel* panel = nullptr;
        QLabel* name = nullptr;
        QComboBox* periods = nullptr;
        PeriodListModel* model = nullptr;
        QLineEdit* start = nullptr;
        QLineEdit* end = nullptr;
        QLabel* totalLabel = nullptr;
        QLineEdit* total = nullptr;
        QLabel* timeline = nullptr;
        std::array<TaggedPanel*, core::kPeriods> bars{};
        std::array<int, core::kPeriods> anchors{};
        std::array<bool, core::kPeriods> maroon{};
    };

    // Event handlers; one serves every row through the Tags.
    void FormCreate();
    void FormActivate();
    void N2Click();
    void N3Click();
    void N4Click();
    void N5Click();
    void N6Click();
    void N7Click();
    void N8Click();
    void ComboBox1Change(QComboBox* sender);
    void Edit1Exit(QLineEdit* sender);
    void Edit2Exit(QLineEdit* sender);
    void Edit1KeyDown(QLineEdit* sender, int key);
    void Edit2KeyDown(QLineEdit* sender, int key);
    void Panel2MouseDown(TaggedPanel* sender, Qt::MouseButtons state, int x);
    void Panel2MouseMove(TaggedPanel* sender, Qt::MouseButtons state, int x);

    // Operations shared by the handlers; they throw core::Error.
    void RefreshRow(int row);
    void ApplyBarPosition(TaggedPanel* bar);
    void MarkOverlaps();

    void OpenChosenFile(const QString& path);
    void BuildMenu();
    void BuildRow(int row, QWidget* content);
    void BuildBar(Row& row, int rowNumber, int period);

    Row& RowOf(const QWidget* control);
    core::PeriodEntries& EntriesOf(const Row& row);
    void EditExit(QLineEdit* sender, core::DateField which);
    void EditKeyDown(QLineEdit* sender, int key, core::DateField which);
    // Shows an entry's dates in the row's start and end edits.
    void ShowInEdits(Row& row, std::string_view entry);
    // Replaces entry `index` and selects it again.
    void SetEntry(Row& row, int index, const std::string& entry);
    void PaintBar(Row& row, int period, bool maroon);
    // A bar's period and conflicts, a name's deputies, the date under the pointer on a timeline.
    bool ShowTip(QObject* watched, QHelpEvent* help);
    // Tells at `edit` that `typed` was no date; an empty `typed` takes the old notice away.
    void ShowUnreadDate(QLineEdit* edit, const QString& typed);

    core::Schedule schedule_;
    QScrollArea* scroll_ = nullptr;
    QAction* exitAction_ = nullptr;
    std::array<Row, core::kEmployeeRows> rows_;
    QPixmap timeline_;
    QString startDirectory_;
    bool firstActivation_ = false;
    QLineEdit* exitPending_ = nullptr;  // left by Enter, its exit handler not yet run
    // Reused on every mouse move of a drag.
    core::RowLayout layout_;
    core::BarPosition barPosition_;
};
