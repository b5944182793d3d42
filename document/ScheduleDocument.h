#pragma once
// The open schedule, kept once for every window that shows or edits it: the table with each
// row's period entries and the last overlap check, what the rows show beside the table (the
// period each row has chosen, its bars and total), the file it came from, the history of steps
// and whether it differs from that file, the lock beside the file and a watch on it.
//
// Every change of the table goes through here. Changes come one operation at a time (an entry
// rewritten, a row rebuilt from its entries) and are gathered until the caller ends the step
// (a typed date applied, a dragged bar released); a step keeps only the cells, entries and row
// states that it changed. Operations that throw leave what they changed so far, as a handler
// stopped by an error does; the step still gathers it.
#include <array>
#include <bitset>
#include <optional>
#include <string>
#include <string_view>

#include <QObject>
#include <QString>

#include "core/EmployeesGrid.h"
#include "core/RowDisplay.h"
#include "core/Schedule.h"
#include "core/ScheduleFile.h"
#include "document/RowView.h"
#include "document/ScheduleStep.h"
#include "fileio/FileIdentity.h"
#include "fileio/ScheduleLock.h"

class QFileSystemWatcher;
class QUndoStack;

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
    const core::Schedule& Schedule() const { return schedule_; }
    const core::ScheduleTable& Table() const { return schedule_.Table(); }
    // Row 1..20.
    const core::PeriodEntries& Entries(int row) const { return schedule_.Entries(row); }
    const RowView& Row(int row) const { return views_[static_cast<std::size_t>(row - 1)]; }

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
    // Reads `path` as loading does: rows 1..20, columns 1..24, their entries and bars, the first
    // period chosen in every row; column 25 and row 21 keep what they held. The history starts
    // anew. Throws core::FileError with nothing changed.
    void Open(const QString& path, OpenMode mode);
    // Reads the open file again, keeping its lock and mode.
    void Reload();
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

    // --- editing ---
    // The period a row's list shows, as the list itself has it.
    void SelectPeriod(int row, int index);
    // A period the user chose: the undo of the next step shows it again.
    void ChoosePeriod(int row, int index);
    void SetEntry(int row, int index, std::string_view entry);
    // Writes the row's entries into its date cells and places its bars and total (a bar of no
    // days is hidden and keeps its place).
    void RefreshRow(int row);
    // The overlap check over the whole table. Throws on a bad deputy list; the marks found
    // before it are kept and told all the same.
    void MarkOverlaps();
    // One cell written, a step of its own; the rows do not follow it.
    void EditCell(int column, int row, std::string_view text);
    // The employees grid's edited cells taken in: the new table is made in a copy, written to the
    // work file and read back from it under the work file's lock, and only then put in place as one
    // step, rows 1..20 shown as loading shows them. A row gets its number only when it gets an
    // edited cell and has none. Returns false when no cell was edited: the work file is still
    // written and read, and nothing changes. Throws core::Error with nothing changed.
    // `workFileNotice` (when given) gets what the user is to be told about the work file: that
    // the start folder's one is not theirs and a private one was used instead (once).
    bool TakeEmployeesGrid(const core::EmployeesGrid& grid, const core::EditedCells& edited, const QString& workFile,
                           QString* workFileNotice = nullptr);
    // Ends the step the changes since the last one make; no step when the table and the entries
    // are as they were.
    void CommitStep();
    // Undo and redo of a whole step, the step in progress ended first; then the overlap check.
    void Undo();
    void Redo();

signals:
    // Every row may show something else: names, entries, bars, totals, chosen periods.
    void RowsReplaced();
    // A row's bars and total follow its entries again.
    void RowChanged(int row);
    void EntryChanged(int row, int index);
    void CellChanged(int column, int row);
    void OverlapsChanged();
    // The file, its read-only mode, the unsaved mark or the state on disk changed.
    void FileStateChanged();
    // Someone changed the open file on disk; told once until it is opened or saved again.
    void DiskFileChanged();

private:
    friend class ScheduleStep;

    struct RowSnapshot {
        std::array<std::string, core::kLastColumn + 1> cells;  // 1..25
        core::PeriodEntries entries;
    };

    void ApplyStep(const StepChanges& changes, StepSide side);
    void ShowLoaded(const core::LoadedSchedule& loaded);
    // Bars and total of a row as loading places them from its cells; hidden bars stay hidden.
    void PlaceFromCells(int row);
    void Touch(int row);
    void ForgetTouched();
    RowShown ShownOf(int row) const;
    void Watch();

    core::Schedule schedule_;
    std::array<RowView, core::kEmployeeRows> views_{};
    QUndoStack* history_ = nullptr;
    // The rows' states as the last step left them, with the periods chosen since.
    std::array<RowShown, core::kEmployeeRows> shownAtStep_{};
    // Rows 1..21 changed since the last step, with what they held before.
    std::bitset<core::kCarriedRow + 1> touched_;
    std::array<RowSnapshot, core::kCarriedRow + 1> before_{};
    core::RowLayout layout_;  // reused on every mouse move of a drag

    QString path_;
    bool readOnly_ = false;
    fileio::FileIdentity identity_;
    bool changedOnDisk_ = false;
    std::optional<fileio::ScheduleLock> lock_;
    QFileSystemWatcher* watcher_ = nullptr;
    fileio::DiskLook* look_ = nullptr;
};

}  // namespace document
