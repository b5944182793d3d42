#pragma once
// The open schedule, kept once for every window that shows or edits it: the plan and the last
// overlap check, what the rows show beside the plan (the period each row has chosen, which bars
// show), the file it came from, the history of steps and whether it differs from that file, the
// lock beside the file and a watch on it.
//
// The windows hand it what the user does — a date typed, a bar dragged or moved by days, the
// employees grid closed, a file opened or saved — and it does the whole of it: the period
// rewritten, the row rebuilt, the overlap check, one step of the history, and then it tells what
// changed. An action that throws has changed nothing.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include <QObject>
#include <QString>
#include <QUndoStack>

#include "core/BarDrag.h"
#include "core/EmployeesGrid.h"
#include "core/Overlap.h"
#include "core/Plan.h"
#include "core/ScheduleTable.h"
#include "core/TypedDate.h"
#include "document/RowView.h"
#include "document/ScheduleStep.h"
#include "fileio/FileIdentity.h"
#include "fileio/ScheduleLock.h"

class QFileSystemWatcher;

namespace fileio {
class DiskLook;
}  // namespace fileio

namespace document {

// How a schedule is opened once the question about another holder is answered.
enum class OpenMode {
    Edit,      // the lock is taken unless a live holder has it
    ReadOnly,  // no lock; saving goes to another file only
    TakeOver,  // the lock is taken over from its holder
};

class ScheduleDocument : public QObject {
    Q_OBJECT

public:
    static constexpr int kStepLimit = 1000;

    explicit ScheduleDocument(QObject* parent = nullptr);
    ~ScheduleDocument() override;

    // --- the schedule ---
    const core::Plan& Plan() const { return plan_; }
    const core::OverlapResult& Overlaps() const { return overlaps_; }
    // The plan as its file's table holds it, in the file's code page.
    core::ScheduleTable Table() const;
    // The text of item `index` (0..9) of row `row`'s period list.
    std::string Entry(int row, int index) const;
    // Row 1..20.
    const RowShown& Row(int row) const { return shown_[static_cast<std::size_t>(row - 1)]; }

    // --- the file ---
    // Empty until a file is opened or saved.
    const QString& FilePath() const { return path_; }
    bool IsReadOnly() const { return readOnly_; }
    // Differs from the file last opened or saved, or from the empty start; an undo back to that
    // state is no difference.
    bool IsModified() const;
    QUndoStack* History() const { return history_; }
    // Whether `path` names the file open here (a link or another name of it included).
    bool IsOpenFile(const QString& path) const;
    // Whether this document holds the lock beside its file.
    bool HoldsLock() const { return lock_.has_value(); }

    // The live holder of `path` other than this document, as its lock names them.
    std::optional<fileio::LockOwner> OtherHolder(const QString& path) const;
    // Reads `path` as loading does: rows 1..20 with every period and bar, the first period chosen
    // in every row; each row's 25th field and row 21 keep what they held. The overlap check runs;
    // the history starts anew. Throws core::FileError with nothing changed.
    void Open(const QString& path, OpenMode mode);
    // Reads the open file again, keeping its lock and mode.
    void Reload();
    // Lets go of the open file as the program ends: the lock beside it goes, the watch stops.
    void LetGoOfFile();
    // Writes rows 1..21 to `path`, which becomes the open file, editable. Throws core::FileError;
    // a read-only schedule is never written over its own file.
    void SaveAs(const QString& path);
    // The open file is no longer what was last read or written here (its content, or the link
    // at its name).
    bool ChangedOnDisk() const;
    // A link standing at the open file's name now that was not there (or pointed elsewhere) when
    // it was opened or saved: what it points to, as the link says it; empty when there is none.
    // A save over the open file then replaces the link and never writes where it points.
    QString LinkAppeared() const;
    // Looks at the open file; a change not told yet is told by DiskFileChanged. A long file is
    // looked at apart from the window, which goes on serving its keys (a save among them).
    void CheckDiskFile();

    // --- what the user does ---
    // The period a row's list shows, however it came to be selected.
    void SelectPeriod(int row, int index);
    // A period the user chose: an undo of the next step shows it again.
    void ChoosePeriod(int row, int index);
    // A date typed into row `row`'s start or end edit, applied as leaving the edit applies it to
    // the period the row has chosen: the other edit's text takes part as it stands, the row is
    // rebuilt, the check runs; a step. A text that names no day of the calendar keeps the period
    // as it was. Nothing happens without a chosen period (nullopt).
    std::optional<core::TypedDate> TypeDate(int row, core::DateField which, std::string_view typed,
                                            std::string_view otherEditText);
    // A press on bar `period` of `row`: the drag that may follow is one step, however many moves.
    void PressBar(int row, int period);
    // The chosen period of `row` when its bar stands at `left`: its dates as the place reads them
    // back in the year of `startEditText`, its days kept; the row rebuilt, the check run. The
    // moves of one press make one step. Throws core::ConversionError with nothing changed when
    // the period has no day count or the start text no year.
    core::BarPosition DragBar(int row, int left, std::string_view startEditText);
    // The button let go: the period the press chose is what the next step's undo shows.
    void ReleaseBar();
    // Row `row` rebuilt from what its list shows, as Enter in a date edit rebuilds it once the
    // edit's date is applied: each period's dates held as the list shows them, a bar of no days
    // hidden. A step when anything changed.
    void RefreshRow(int row);
    // The chosen period of `row` moved by `days` from the keyboard, its bar `barWidth` wide now at
    // `barLeft`, as a drag would move it there; a step. Nothing for a period without a bar.
    std::optional<core::BarPosition> StepBar(int row, int days, int barLeft, int barWidth);
    // The employees grid's edited cells taken in: the new plan is made in a copy, written to the
    // work file and read back from it under the work file's lock, and only then put in place as one
    // step, rows 1..20 shown as loading shows them. A row gets its number only when it gets an
    // edited cell and has none. Returns false when no cell was edited: the work file is still
    // written and read, and nothing changes. Throws core::Error with nothing changed.
    // `workFileNotice` (when given) gets what the user is to be told about the work file: that
    // the start folder's one is not theirs and a private one was used instead (once).
    bool TakeEmployeesGrid(const core::EmployeesGrid& grid, const core::EditedCells& edited, const QString& workFile,
                           QString* workFileNotice = nullptr);
    // A text written into field `column` of row `row` from outside the rows (the hidden grid): a
    // step of its own; the rows do not follow it. Throws core::RangeError for a negative column or
    // row; a field the file never has takes nothing.
    void EditField(int column, int row, std::string_view text);
    // Item `index` of row `row`'s period list replaced from outside the rows: the list shows it as
    // given, the row's edits and bars follow it once the row is next rebuilt; a step of its own.
    void ReplaceEntry(int row, int index, std::string_view entry);
    // The overlap check run again (a period chosen), the marks told.
    void CheckOverlaps();
    // Undo and redo of a whole step; then the overlap check.
    void Undo();
    void Redo();

    // Several actions as one step of the history while it lives (a date still being typed taken in
    // before a command); no step when none of them changed anything.
    class StepGroup {
    public:
        explicit StepGroup(ScheduleDocument& document);
        StepGroup(const StepGroup&) = delete;
        StepGroup& operator=(const StepGroup&) = delete;
        ~StepGroup();

    private:
        ScheduleDocument& document_;
    };

signals:
    // Every row may show something else: names, entries, bars, totals, chosen periods.
    void RowsReplaced();
    // Period `period` of `row` changed; the row was rebuilt: its bars and total follow its plan.
    void PeriodChanged(int row, int period);
    void OverlapsChanged();
    // The file, its read-only mode, the unsaved mark or the state on disk changed.
    void FileStateChanged();
    // Someone changed the open file on disk; told once until it is opened or saved again.
    void DiskFileChanged();

private:
    friend class ScheduleStep;

    // Row `row` rebuilt from what its list shows: every period's dates held as the digits the
    // list shows, a bar of no days hidden. The periods' changes from `before`, for the step.
    StepChanges Rebuild(int row, const std::array<core::Period, core::kPeriods>& before);
    // Period `period` of the chosen row takes `after`; the row is rebuilt and checked. The changes
    // made, for the step.
    StepChanges ChangePeriod(int row, int period, const core::Period& after);
    // Ends an action: its changes become a step of kind `Step` (of the open group, if any); an
    // action that changed nothing makes none. The rows as they are now are what the next step's
    // undo shows.
    template <typename Step, typename... Extra>
    void Record(StepChanges changes, Extra... extra) {
        const bool changed = !changes.Empty();
        shownAtStep_ = shown_;
        if (!changed) {
            return;
        }
        if (group_ != nullptr) {
            new Step(*this, std::move(changes), extra..., group_);  // owned by the group
        } else {
            history_->push(new Step(*this, std::move(changes), extra...));
        }
    }
    void ApplyStep(const StepChanges& changes, StepSide side);
    void ShowLoaded();
    void Watch();

    core::Plan plan_;
    core::OverlapResult overlaps_;
    std::array<RowShown, core::kEmployeeRows> shown_{};
    // The rows' states as the last step left them, with the periods chosen since.
    std::array<RowShown, core::kEmployeeRows> shownAtStep_{};
    QUndoStack* history_ = nullptr;
    QUndoCommand* group_ = nullptr;  // the step gathering a group's actions
    int groupDepth_ = 0;
    int press_ = 0;  // counts the presses on bars: the moves of one press are one step

    QString path_;
    bool readOnly_ = false;
    fileio::FileIdentity identity_;
    bool changedOnDisk_ = false;
    std::optional<fileio::ScheduleLock> lock_;
    QFileSystemWatcher* watcher_ = nullptr;
    fileio::DiskLook* look_ = nullptr;
};

}  // namespace document
