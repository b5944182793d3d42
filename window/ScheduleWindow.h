#pragma once
// The main window: 20 employee rows over the open schedule, the menu and the history keys. The
// schedule itself, its file and its history live in the document; the window's event handlers
// translate what the user does into document calls, and its rows follow what the document tells.
//
// Every event handler runs its body inside the platform guard: an error stops the handler
// where it was raised, shows its message and leaves what was changed so far. The operations
// the handlers share (ApplyTypedDate, ApplyBarPosition) throw and leave the showing to the
// handler that called them.
#include <array>
#include <memory>

#include <QList>
#include <QMainWindow>
#include <QPixmap>
#include <QPoint>
#include <QString>

#include "core/BarDrag.h"
#include "core/TypedDate.h"
#include "document/ScheduleDocument.h"
#include "employees/EmployeesCommand.h"
#include "fileio/StartDirectory.h"
#include "window/FileCommands.h"

class QAction;
class QComboBox;
class QLineEdit;
class QScrollArea;
class ScheduleRow;
class TaggedPanel;

class ScheduleWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit ScheduleWindow(QWidget* parent = nullptr);
    ~ScheduleWindow() override;

    // The open schedule: table, entries, file, history.
    document::ScheduleDocument& Document() { return document_; }
    const document::ScheduleDocument& Document() const { return document_; }
    const fileio::StartDirectory& StartFolder() const { return startDirectory_; }

    // Opens a schedule file as "Открыть график" does once a name is chosen, the question about
    // another holder included; an error is shown. False when nothing was opened.
    bool OpenSchedule(const QString& path);

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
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
    // "Приказ о предоставлении отпуска (Т-6а)…": the range, the vacations in it, then the order.
    void WriteLeaveOrder();
    void UndoClick();
    void RedoClick();
    // What a row tells of its controls; one handler serves every row.
    void ComboBox1Change(ScheduleRow& row);
    void Edit1Exit(ScheduleRow& row);
    void Edit2Exit(ScheduleRow& row);
    void Edit1KeyDown(ScheduleRow& row, int key);
    void Edit2KeyDown(ScheduleRow& row, int key);
    void Panel2MouseDown(ScheduleRow& row, int period, Qt::MouseButtons state);
    // Bar `period` was dragged to where it stands; `pointer` is on the screen.
    void Panel2MouseMove(ScheduleRow& row, int period, QPoint pointer);
    // Alt+Left / Alt+Right (with Shift: a week): the chosen period of the row holding the focus
    // moves by `days` days as a drag would move it, one step of the history.
    void MoveChosenBar(int days);
    // F10: the menu bar opens at its first menu.
    void OpenMenuBar();
    // Someone changed the open file on disk.
    void DiskFileChanged();

    // The dragged bar's place taken by the chosen period; throws core::Error.
    void ApplyBarPosition(ScheduleRow& row, TaggedPanel* bar);
    // Opens `path` once the dialog or the command line named it: the holder question, the rows,
    // the overlap check, the pause.
    void OpenChosenFile(const QString& path);

    // What the document tells.
    void ShowRowsReplaced();
    void ShowPeriodChanged(int row, int period);
    void ShowOverlaps();
    void ShowFileState();

    void BuildMenu();
    void BuildHistoryActions();
    void BuildKeyActions();
    void ConnectRow(ScheduleRow& row);

    // The date typed into the row's `which` edit applied to the chosen period, as leaving the edit
    // applies it.
    void ApplyTypedDate(ScheduleRow& row, core::DateField which);
    // Whether a date edit holds typing not yet applied.
    bool HasPendingTyping() const;
    // Every date typed and not yet applied is applied, as leaving its edit would: a command that
    // reads or writes the schedule never works on dates other than those the edits show.
    void ApplyPendingTyping();
    void EditKeyDown(ScheduleRow& row, int key, core::DateField which);
    // Tells at `edit` why its typed text was emptied; an empty `hint` takes the old one away.
    void ShowDateHint(QLineEdit* edit, const QString& hint);

    document::ScheduleDocument document_;
    employees::EmployeesWindows employees_;
    FileCommands files_{*this, document_, employees_};
    QScrollArea* scroll_ = nullptr;
    QAction* exitAction_ = nullptr;
    QAction* undoAction_ = nullptr;
    QAction* redoAction_ = nullptr;
    // The menu's commands with keys; an employees window holds them as well, so their keys work there.
    QList<QAction*> programCommands_;
    std::array<ScheduleRow*, core::kEmployeeRows> rows_{};
    QPixmap timeline_;
    fileio::StartDirectory startDirectory_{QString()};
    bool firstActivation_ = false;
    bool offeringReload_ = false;
    QLineEdit* exitPending_ = nullptr;  // left by Enter, its exit handler not yet run
    // Reused on every mouse move of a drag.
    core::BarPosition barPosition_;
};
