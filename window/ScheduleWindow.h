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
#include "core/SavedState.h"
#include "core/Schedule.h"
#include "core/ScheduleFile.h"
#include "core/TypedDate.h"
#include "employees/EmployeesHost.h"
#include "fileio/StartDirectory.h"
#include "window/TableChangeCommand.h"

class PeriodListModel;
class QAction;
class QComboBox;
class QHelpEvent;
class QLabel;
class QLineEdit;
class QScrollArea;
class QUndoStack;
class ScheduleGrid;
class TaggedPanel;

class ScheduleWindow : public QMainWindow, public EmployeesHost {
    Q_OBJECT

public:
    explicit ScheduleWindow(QWidget* parent = nullptr);
    ~ScheduleWindow() override;

    // The schedule the window shows: table, period entries and overlap marks.
    const core::Schedule& Schedule() const { return schedule_; }

    // Saves the schedule to, or loads it from, a file the user chose; throw core::Error.
    void SaveSchedule(const QString& path);
    void LoadSchedule(const QString& path);

    // EmployeesHost
    core::ScheduleTable& Table() override;
    void SaveWorkSchedule(const QString& path) override;
    void LoadWorkSchedule(const QString& path) override;
    const fileio::StartDirectory& StartFolder() const override;

    // Opens a schedule file as "Открыть график" does once a name is chosen; an error is shown.
    void OpenSchedule(const QString& path);

    // The schedule's history: every change one step; opening a file starts a new one.
    QUndoStack* History() const { return history_; }
    // The file last opened or saved; empty before either.
    QString CurrentFile() const { return currentFile_; }
    // The schedule differs from the file last opened or saved (or from the empty start).
    bool Changed() const { return saved_.Changed(schedule_.Table()); }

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
    void N9Click();
    // "Экспорт графика (Т-7)…": the header fields, a file name, then the document.
    void ExportScheduleDocument();
    // "Уведомления о начале отпуска…": the range, the vacations in it, then the PDF.
    void WriteVacationNotices();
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
    // Loads lines read from a schedule file as loading does: the rows, the overlap check, the pause.
    void LoadLines(const core::ScheduleLines& lines);
    // Shows loaded lines: names, bars, entries, totals, edits; the overlap check is left to the caller.
    void ShowLoaded(const core::LoadedSchedule& loaded);

    // History and the current file.
    // Makes what changed in the table since the last step one step of the history.
    void RecordChange();
    // Puts `table` back, rebuilds every row from it as loading does, and shows the rows as
    // `shown` has them (an undo or redo).
    void RestoreTable(const core::ScheduleTable& table, const TableChangeCommand::RowsShown& shown);
    TableChangeCommand::RowsShown CurrentlyShown() const;
    // A new history whose start is the file `path` just opened.
    void StartHistory(const QString& path);
    // Saves into `path` and makes it the current file.
    void SaveAs(const QString& path);
    // "Сохранить график": asks the name; false when the user cancelled.
    bool SaveWithDialog();
    // "Сохранить": into the current file, or through the dialog when there is none.
    bool SaveCurrent();
    // Asks about unsaved changes; false when the schedule must stay (cancelled, or not saved).
    bool MaySetScheduleAside();
    void ShowFileState();
    void BuildHistoryActions();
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
    fileio::StartDirectory startDirectory_{QString()};
    QUndoStack* history_ = nullptr;
    core::ScheduleTable committed_;  // the table as the last step of the history left it
    TableChangeCommand::RowsShown committedShown_;  // the rows beside it, with the periods chosen since
    core::SavedState saved_;
    QString currentFile_;
    bool restoring_ = false;
    bool firstActivation_ = false;
    QLineEdit* exitPending_ = nullptr;  // left by Enter, its exit handler not yet run
    // Reused on every mouse move of a drag.
    core::RowLayout layout_;
    core::BarPosition barPosition_;
};
