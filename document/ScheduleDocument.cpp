/*
 * Holds one schedule as a plan in memory, ties it to a file on disk and records edits as steps
 * that can be undone. An edit changes plan_ first, gathers the values before and after it as
 * StepChanges and hands them to Record; ApplyStep puts either side of such changes back. shown_ is
 * what the rows show now, shownAtStep_ the state the next step is measured from, so a step can
 * also restore selections and hidden bars. identity_, watcher_ and look_ together find out whether
 * the file on disk has changed since it was read or written.
 */
#include "document/ScheduleDocument.h"

#include <utility>

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QUndoStack>

#include "core/BarStep.h"
#include "core/DateText.h"
#include "core/Errors.h"
#include "core/PeriodEntry.h"
#include "core/PlanFile.h"
#include "fileio/DiskLook.h"
#include "fileio/ErrnoReason.h"
#include "fileio/FileStore.h"
#include "fileio/TextCodec.h"
#include "fileio/WorkFile.h"

namespace document {

namespace {

constexpr char kReadOnlySave[] =
    "Не удалось сохранить файл %1: график открыт только для чтения, сохраните его под другим именем";

// The columns of the file's rows that hold texts rather than dates.
constexpr std::array kTextColumns{core::kNumberColumn, core::kDeputiesColumn, core::kNameColumn, core::kCarriedColumn,
                                  core::kLastColumn};

// Device and inode decide when both paths can be looked up, so a link and its target count as one
// file. When either lookup fails, as for a file not created yet, the absolute paths are compared
// as text.
bool SameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

// Rows count from 1 and the arrays from 0. Row 0 would wrap to a huge index, so callers must pass
// at least 1.
std::size_t Index(int row) { return static_cast<std::size_t>(row - 1); }

// Ten periods give (1 << 10) - 1 = 1023, bits 0 to 9 set.
constexpr std::uint16_t kAllBars = (1U << core::kPeriods) - 1;

// A text column of a row: 1..4 or 25.
std::string_view TextFieldOf(const core::Employee& employee, int column) {
    switch (column) {
    case core::kNumberColumn:
        return employee.number;
    case core::kDeputiesColumn:
        return employee.deputies.Text();
    case core::kNameColumn:
        return employee.name;
    case core::kCarriedColumn:
        return employee.carried;
    // Every column not named above is taken for column 25, here and in SetTextField, so callers
    // must keep date columns away from both.
    default:
        return employee.lastColumn;
    }
}

void SetTextField(core::Employee& employee, int column, std::string text) {
    switch (column) {
    case core::kNumberColumn:
        employee.number = std::move(text);
        break;
    case core::kDeputiesColumn:
        employee.deputies = core::Deputies(std::move(text));
        break;
    case core::kNameColumn:
        employee.name = std::move(text);
        break;
    case core::kCarriedColumn:
        employee.carried = std::move(text);
        break;
    default:
        employee.lastColumn = std::move(text);
        break;
    }
}

// The period an item of a list stands for, read back by its fields as the rules read an item.
core::Period PeriodOfEntry(std::string_view entry) {
    // Anything but digits is dropped before the number is read, and an entry without digits counts
    // as 0 days, so ToInt is not handed an empty text.
    const std::string days = core::DigitsOnly(core::EntryDays(entry));
    return core::Period::Shown(std::string(core::EntryStart(entry)), std::string(core::EntryEnd(entry)),
                               days.empty() ? 0 : core::ToInt(days));
}

// Whether each bar of a rebuilt row shows: one of no days is hidden.
std::uint16_t HiddenBars(const core::Employee& employee) {
    std::uint16_t hidden = 0;
    for (int period = 1; period <= core::kPeriods; ++period) {
        if (employee.periods[static_cast<std::size_t>(period - 1)].HeldDays() <= 0) {
            // Period 3 sets 1 << 2 = 4, the bit RowShown::Hidden(3) tests.
            hidden = static_cast<std::uint16_t>(hidden | (1U << (period - 1)));
        }
    }
    return hidden;
}

// Every text and period of `after` that differs from `before`, rows 1..21.
StepChanges Differences(const core::Plan& before, const core::Plan& after) {
    StepChanges changes;
    for (int row = 1; row <= core::kPlanRows; ++row) {
        const core::Employee& was = before.Row(row);
        const core::Employee& now = after.Row(row);
        for (const int column : kTextColumns) {
            const std::string_view a = TextFieldOf(was, column);
            const std::string_view b = TextFieldOf(now, column);
            if (a != b) {
                changes.fields.push_back(FieldChange{row, column, std::string(a), std::string(b)});
            }
        }
        for (int period = 1; period <= core::kPeriods; ++period) {
            const core::Period& p = was.periods[static_cast<std::size_t>(period - 1)];
            const core::Period& q = now.periods[static_cast<std::size_t>(period - 1)];
            if (!(p == q)) {
                changes.periods.push_back(PeriodChange{row, period, p, q});
            }
        }
    }
    return changes;
}

}  // namespace

ScheduleDocument::ScheduleDocument(QObject* parent) : QObject(parent) {
    history_ = new QUndoStack(this);
    // Qt accepts an undo limit only while the stack is empty, so it is set before any step can be
    // pushed.
    history_->setUndoLimit(kStepLimit);
    connect(history_, &QUndoStack::cleanChanged, this, &ScheduleDocument::FileStateChanged);
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &ScheduleDocument::CheckDiskFile);
    look_ = new fileio::DiskLook(this);
    // As the rows are built: no period chosen, no bar shown.
    for (RowShown& row : shown_) {
        row = RowShown{-1, kAllBars};
    }
    shownAtStep_ = shown_;
}

ScheduleDocument::~ScheduleDocument() {
    // The steps call back into this document: they go while it is still whole.
    history_->disconnect(this);
    // Clearing may make the stack clean and emit cleanChanged; with the connection cut, that no
    // longer reaches a document being destroyed.
    history_->clear();
    delete group_;
}

core::ScheduleTable ScheduleDocument::Table() const { return core::TableOf(plan_, fileio::ScheduleCodec()); }

// `index` counts the list's items from 0 while periods count from 1: item 0 is period 1.
std::string ScheduleDocument::Entry(int row, int index) const {
    return core::PeriodEntryText(index + 1, plan_.PeriodOf(row, index + 1));
}

// Measured from the clean mark set by SaveAs, or from the empty history Open leaves, so undoing
// back to the last save reads as unmodified again.
bool ScheduleDocument::IsModified() const { return !history_->isClean(); }

bool ScheduleDocument::IsOpenFile(const QString& path) const { return !path_.isEmpty() && SameFile(path, path_); }

// --- the file ---

std::optional<fileio::LockOwner> ScheduleDocument::OtherHolder(const QString& path) const {
    std::optional<fileio::LockOwner> owner = fileio::ScheduleLock::ReadOwner(path);
    // No owner, a stale lock and this document's own lock all count as nobody else holding the
    // file.
    if (!owner || fileio::ScheduleLock::IsStale(*owner) || (lock_ && lock_->Is(*owner))) {
        return std::nullopt;
    }
    return owner;
}

void ScheduleDocument::Open(const QString& path, OpenMode mode) {
    // Taken before the bytes are read: a save by someone else in between then reads as a change,
    // never the other way round.
    fileio::FileIdentity identity = fileio::FileIdentity::Of(path);
    // An exception from this read leaves the open schedule, its lock and its history as they were,
    // since they change only further down.
    const core::ScheduleLines lines = fileio::ReadScheduleFile(path);

    const bool sameFile = IsOpenFile(path);
    if (mode == OpenMode::ReadOnly) {
        // Reading needs no lock, so opening the file being edited as read-only gives its lock up.
        lock_.reset();
    } else if (!sameFile || !lock_) {
        // Reached for another file or when no lock is held. Reopening the same file for editing
        // keeps the lock throughout, which leaves no gap for another copy of the program to take
        // it.
        lock_.reset();
        lock_ = fileio::ScheduleLock::Acquire(path, mode == OpenMode::TakeOver ? fileio::ScheduleLock::Take::TakeOver
                                                                               : fileio::ScheduleLock::Take::IfFree);
    }
    core::LoadPlan(plan_, lines, fileio::ScheduleCodec());
    ShowLoaded();
    look_->Cancel();  // a look at the file as it was before is answered no more
    // Kept absolute, so a later change of the working folder cannot make it name another file.
    path_ = QFileInfo(path).absoluteFilePath();
    readOnly_ = mode == OpenMode::ReadOnly;
    identity_ = std::move(identity);
    changedOnDisk_ = false;
    Watch();
    // The old steps hold values of the plan just replaced and must not be applied to the new one.
    // An empty stack is also clean, so the schedule starts unmodified.
    history_->clear();
    shownAtStep_ = shown_;
    emit RowsReplaced();
    emit FileStateChanged();
    CheckOverlaps();
}

// The plan and path_ stay; what ends is the pending look, the watch and the lock.
void ScheduleDocument::LetGoOfFile() {
    look_->Cancel();
    if (const QStringList watched = watcher_->files(); !watched.isEmpty()) {
        watcher_->removePaths(watched);
    }
    lock_.reset();
}

void ScheduleDocument::Reload() {
    if (!path_.isEmpty()) {
        // Edit rather than TakeOver: a lock already held stays, and a lacking one is taken only if
        // free. Open clears the history, so unsaved changes are gone after this.
        Open(path_, readOnly_ ? OpenMode::ReadOnly : OpenMode::Edit);
    }
}

void ScheduleDocument::SaveAs(const QString& path) {
    // Settled before the write and before path_ changes, because both the way of saving and the
    // lock depend on which file was open until now.
    const bool sameFile = IsOpenFile(path);
    if (readOnly_ && sameFile) {
        throw core::FileError(
            QString::fromUtf8(kReadOnlySave).arg(QString::fromStdString(fileio::QuotedPath(path))).toStdString());
    }
    const std::string bytes = core::PlanFileText(plan_, fileio::ScheduleCodec());
    // The same file reached by another name, such as a link, takes the plain save below; the
    // identity noted earlier belongs to the name in path_.
    if (sameFile && QFileInfo(path).absoluteFilePath() == path_) {
        // The file chosen when it was opened; a link put at its name since is replaced, not followed.
        const fileio::OpenedFile opened{identity_.Device(), identity_.Inode(), !LinkAppeared().isEmpty()};
        fileio::SaveFileSafely(path, bytes, opened);
    } else {
        fileio::SaveFileSafely(path, bytes);
    }
    // A look still under way may have seen the file before the write, and its answer would then
    // report this save as someone else's change.
    look_->Cancel();
    identity_ = fileio::FileIdentity::Written(path, bytes);
    if (!sameFile || !lock_) {
        lock_.reset();
        lock_ = fileio::ScheduleLock::Acquire(path, fileio::ScheduleLock::Take::IfFree);
    }
    path_ = QFileInfo(path).absoluteFilePath();
    // A read-only schedule gets here only under another name, and from then on it is edited as
    // that new file.
    readOnly_ = false;
    changedOnDisk_ = false;
    Watch();
    // The steps stay, so the user can undo past a save; doing so makes the schedule modified
    // again.
    history_->setClean();
    emit FileStateChanged();
}

bool ScheduleDocument::ChangedOnDisk() const {
    // The flag is set only when a look answers, which may lag behind the disk, so the file is
    // compared afresh as well. Once set, the flag holds until Open or SaveAs, even if the old
    // content comes back.
    return !path_.isEmpty() && (changedOnDisk_ || !fileio::FileIdentity::Of(path_).SameContent(identity_));
}

QString ScheduleDocument::LinkAppeared() const {
    if (path_.isEmpty()) {
        return {};
    }
    const QString now = fileio::FileIdentity::LinkTargetAt(path_);
    // A link already noted in identity_ is no news; a target is returned only when it differs from
    // that one.
    return now != identity_.LinkTarget() ? now : QString();
}

void ScheduleDocument::CheckDiskFile() {
    if (path_.isEmpty()) {
        return;
    }
    // A file replaced by a rename is a new file: the watch follows the name, not the old file.
    watcher_->removePath(path_);
    // A missing file cannot be watched, but the look below still runs and compares.
    if (QFileInfo::exists(path_)) {
        watcher_->addPath(path_);
    }
    // One change is announced once: the flag silences later ones until Open or SaveAs resets it.
    // The watch has been renewed above all the same.
    if (changedOnDisk_) {
        return;
    }
    look_->Start(path_, [this](const fileio::FileIdentity& now) {
        // Asked when the answer arrives, not when the look starts: another look may have set the
        // flag by then, and identity_ is the one of that moment.
        if (changedOnDisk_ || now.SameContent(identity_)) {
            return;
        }
        changedOnDisk_ = true;
        emit FileStateChanged();
        emit DiskFileChanged();
    });
}

void ScheduleDocument::Watch() {
    const QStringList watched = watcher_->files();
    if (!watched.isEmpty()) {
        watcher_->removePaths(watched);
    }
    if (QFileInfo::exists(path_)) {
        watcher_->addPath(path_);
    }
}

// --- what the user does ---

void ScheduleDocument::SelectPeriod(int row, int index) { shown_[Index(row)].selected = index; }

void ScheduleDocument::ChoosePeriod(int row, int index) {
    shown_[Index(row)].selected = index;
    // With the base moved too, the next step does not take this choice for a change of its own,
    // and undoing that step leaves the period chosen. SelectPeriod leaves the base behind, so
    // there the choice is undone along with the step.
    shownAtStep_[Index(row)].selected = index;
}

std::optional<core::TypedDate> ScheduleDocument::TypeDate(int row, core::DateField which, std::string_view typed,
                                                          std::string_view otherEditText) {
    const int index = shown_[Index(row)].selected;
    if (index < 0) {
        return std::nullopt;
    }
    const core::Period& held = plan_.PeriodOf(row, index + 1);
    // The date this edit showed goes along as the fallback for a text that is not understood.
    core::TypedDate date = core::ApplyTypedDate(index, which, typed, otherEditText,
                                                which == core::DateField::Start ? held.ShownStart() : held.ShownEnd());
    // A typo keeps the period as it was; the row is still rebuilt and checked as leaving an edit does.
    const core::Period after = date.understood ? PeriodOfEntry(date.entry) : held;
    // `after` is a copy, as ChangePeriod overwrites and rebuilds the very period `held` refers to.
    Record<TypedDateStep>(ChangePeriod(row, index + 1, after));
    return date;
}

void ScheduleDocument::PressBar(int row, int period) {
    // Each press has its own number, which its drag steps carry, so the steps of one drag can be
    // told from those of the next.
    ++press_;
    // shownAtStep_ stays behind on purpose: a drag that changes the period then also records which
    // one was chosen before the press.
    shown_[Index(row)].selected = period - 1;
}

core::BarPosition ScheduleDocument::DragBar(int row, int left, std::string_view startEditText) {
    const int index = shown_[Index(row)].selected;
    core::BarPosition position;
    if (index < 0) {
        return position;
    }
    core::ApplyBarPosition(index, Entry(row, index), startEditText, left, position, row);
    // The new place comes back as entry text, and the period is read from that text, so the plan
    // holds the dates the list item shows.
    Record<BarDragStep>(ChangePeriod(row, index + 1, PeriodOfEntry(position.entry)), press_);
    return position;
}

std::optional<core::BarPosition> ScheduleDocument::StepBar(int row, int days, int barLeft, int barWidth) {
    const RowShown& shown = shown_[Index(row)];
    const int index = shown.selected;
    if (index < 0 || shown.Hidden(index + 1)) {
        return std::nullopt;  // a period without days has no bar to move
    }
    // As a drag to the place the period's start moves to, read back in the year it shows.
    const std::string& start = plan_.PeriodOf(row, index + 1).ShownStart();
    const int left = core::SteppedBarLeft(start, days, barLeft, barWidth);
    core::BarPosition position;
    core::ApplyBarPosition(index, Entry(row, index), start, left, position, row);
    Record<BarStepStep>(ChangePeriod(row, index + 1, PeriodOfEntry(position.entry)));
    return position;
}

bool ScheduleDocument::TakeEmployeesGrid(const core::EmployeesGrid& grid, const core::EditedCells& edited,
                                         const QString& workFile, QString* workFileNotice) {
    // One slot more than there are rows, so that rows index it from 1; slot 0 is unused.
    std::array<bool, core::kGridRows + 1> rowEdited{};
    bool anyEdited = false;
    for (int row = 1; row <= core::kGridRows; ++row) {
        for (int column = 1; column <= core::kGridColumns; ++column) {
            if (edited.IsEdited(column, row)) {
                rowEdited[static_cast<std::size_t>(row)] = true;
                anyEdited = true;
            }
        }
    }
    // The work is done on a copy, so an exception from the grid or the work file leaves plan_
    // untouched.
    core::Plan taken = plan_;
    if (anyEdited) {
        core::TakeEmployeesGrid(grid, edited, taken);
        // A row without an edit keeps every text; an edited row keeps a number it already has.
        for (int row = 1; row <= core::kGridRows; ++row) {
            const core::Employee& was = plan_.Row(row);
            core::Employee& now = taken.Row(row);
            if (!rowEdited[static_cast<std::size_t>(row)]) {
                now.number = was.number;
                now.lastColumn = was.lastColumn;
            } else if (!was.number.empty()) {
                // An edited row that had no number keeps what the grid gave it.
                now.number = was.number;
            }
        }
    }
    // Read back through the very file written, under the work file's lock: another copy of the
    // program started in the same folder, or anyone who puts a file at the name, is never read.
    // The round trip through a file on disk is the employees window's own way back into the main
    // window, kept so that what it takes in is exactly what a save and a load would make of it.
    const fileio::WorkFileOutcome written =
        fileio::RoundTripWorkFile(workFile, core::PlanFileText(taken, fileio::ScheduleCodec()));
    if (workFileNotice != nullptr) {
        *workFileNotice = written.notice;
    }
    // Without an edit the work file has still been written and its notice passed on; the plan, the
    // rows and the history stay as they are.
    if (!anyEdited) {
        return false;
    }
    core::LoadPlan(taken, written.lines, fileio::ScheduleCodec());
    // Compared after the reload, so the step records what the file's encoding and parsing made of
    // the texts, and before the move below, while plan_ is still the old side.
    StepChanges changes = Differences(plan_, taken);
    plan_ = std::move(taken);
    ShowLoaded();
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        // ShowLoaded has reset every row to its first period with all bars shown; recording the
        // difference lets an undo bring back the earlier selections and hidden bars.
        if (shownAtStep_[Index(row)] != shown_[Index(row)]) {
            changes.shown.push_back(ShownChange{row, shownAtStep_[Index(row)], shown_[Index(row)]});
        }
    }
    emit RowsReplaced();
    CheckOverlaps();
    Record<EmployeesStep>(std::move(changes));
    return true;
}

void ScheduleDocument::EditField(int column, int row, std::string_view text) {
    if (column < 0 || row < 0) {
        throw core::RangeError(core::ErrorCode::NoSuchCell, {.row = row, .column = column});
    }
    // A row the plan lacks and a text equal to the held one both leave without a step, so no undo
    // is spent on nothing. Negative addresses have thrown above, as they do in the table.
    if (row < 1 || row > core::kPlanRows || core::PlanFieldText(plan_, column, row) == text) {
        return;
    }
    StepChanges changes;
    if (column >= core::StartColumn(1) && column <= core::EndColumn(core::kPeriods)) {
        // Column 8 gives (8 - 5) / 2 + 1 = 2; period 2 starts in column 7, so column 8 is its end.
        const int period = (column - core::StartColumn(1)) / 2 + 1;
        const core::Period before = plan_.PeriodOf(row, period);
        const bool start = column == core::StartColumn(period);
        core::Period after =
            before.WithHeld(start ? std::string(text) : before.Start(), start ? before.End() : std::string(text));
        changes.periods.push_back(PeriodChange{row, period, before, after});
        // The period is stored as given, without the Rebuild that ChangePeriod runs over the whole
        // row.
        plan_.PeriodOf(row, period) = std::move(after);
    } else if (column >= 1 && column <= core::kLastColumn) {
        core::Employee& employee = plan_.Row(row);
        // The old text is copied before SetTextField replaces it, because TextFieldOf gives only a
        // view into the employee.
        changes.fields.push_back(
            FieldChange{row, column, std::string(TextFieldOf(employee, column)), std::string(text)});
        SetTextField(employee, column, std::string(text));
    } else {
        return;  // the file has no such field
    }
    Record<CellStep>(std::move(changes));
}

void ScheduleDocument::ReplaceEntry(int row, int index, std::string_view entry) {
    const core::Period before = plan_.PeriodOf(row, index + 1);
    core::Period after = before.Listed(std::string(entry));
    // An entry that yields the same period makes no step and sends no signal.
    if (after == before) {
        return;
    }
    plan_.PeriodOf(row, index + 1) = after;
    StepChanges changes;
    changes.periods.push_back(PeriodChange{row, index + 1, before, std::move(after)});
    Record<CellStep>(std::move(changes));
    emit PeriodChanged(row, index + 1);
}

// Levels the base with what is shown, so a press that moved nothing does not surface as a change
// of selection in a later step.
void ScheduleDocument::ReleaseBar() { shownAtStep_ = shown_; }

void ScheduleDocument::RefreshRow(int row) {
    StepChanges changes = Rebuild(row, plan_.Row(row).periods);
    emit PeriodChanged(row, 1);
    Record<TypedDateStep>(std::move(changes));
}

void ScheduleDocument::Undo() {
    if (!history_->canUndo()) {
        return;
    }
    history_->undo();
    // ApplyStep leaves the overlaps alone, so they are marked once here, after all parts of a
    // grouped step are back.
    CheckOverlaps();
}

void ScheduleDocument::Redo() {
    if (!history_->canRedo()) {
        return;
    }
    history_->redo();
    CheckOverlaps();
}

ScheduleDocument::StepGroup::StepGroup(ScheduleDocument& document) : document_(document) {
    // Groups nest: only the outermost one makes the command and pushes it, and the inner ones just
    // count the depth.
    if (document_.groupDepth_++ == 0) {
        document_.group_ = new QUndoCommand;
    }
}

ScheduleDocument::StepGroup::~StepGroup() {
    if (--document_.groupDepth_ != 0) {
        return;
    }
    // group_ is emptied before the push, so nothing that the push calls finds a group still open.
    QUndoCommand* group = std::exchange(document_.group_, nullptr);
    // Pushing an empty group would drop the steps waiting for redo and mark the schedule modified
    // for nothing. One that is pushed belongs to the stack.
    if (group->childCount() == 0) {
        delete group;
        return;
    }
    // Its parts are made already: the group's first redo, which runs theirs, changes nothing.
    document_.history_->push(group);
}

// --- inside ---

void ScheduleDocument::CheckOverlaps() {
    core::MarkOverlaps(plan_, overlaps_);
    emit OverlapsChanged();
}

// The common path of typed, dragged and stepped dates: it stores the period, rebuilds the row,
// announces it and marks overlaps anew. The changes are returned, not recorded, so that each
// caller can wrap them in its own kind of step.
StepChanges ScheduleDocument::ChangePeriod(int row, int period, const core::Period& after) {
    // A copy rather than a reference, because Rebuild compares these periods with the ones it
    // alters in place.
    const std::array<core::Period, core::kPeriods> before = plan_.Row(row).periods;
    plan_.PeriodOf(row, period) = after;
    StepChanges changes = Rebuild(row, before);
    emit PeriodChanged(row, period);
    CheckOverlaps();
    return changes;
}

StepChanges ScheduleDocument::Rebuild(int row, const std::array<core::Period, core::kPeriods>& before) {
    core::Employee& employee = plan_.Row(row);
    for (core::Period& period : employee.periods) {
        period = period.Rebuilt();
    }
    // Worked out after the loop, from the rebuilt day counts; the row's chosen period is left as
    // it is.
    shown_[Index(row)].hidden = HiddenBars(employee);
    StepChanges changes;
    for (int k = 1; k <= core::kPeriods; ++k) {
        const core::Period& was = before[static_cast<std::size_t>(k - 1)];
        const core::Period& now = employee.periods[static_cast<std::size_t>(k - 1)];
        // All ten are compared, since a rebuild may alter periods other than the edited one and an
        // undo has to bring those back too.
        if (!(was == now)) {
            changes.periods.push_back(PeriodChange{row, k, was, now});
        }
    }
    // A change of selection alone makes no step here; it travels with a step that changed a
    // period. All rows are looked at: a period selected in row 3 before an edit in row 5 goes into
    // that edit's step.
    if (!changes.Empty()) {
        for (int r = 1; r <= core::kEmployeeRows; ++r) {
            if (shownAtStep_[Index(r)] != shown_[Index(r)]) {
                changes.shown.push_back(ShownChange{r, shownAtStep_[Index(r)], shown_[Index(r)]});
            }
        }
    }
    return changes;
}

void ScheduleDocument::ApplyStep(const StepChanges& changes, StepSide side) {
    const bool before = side == StepSide::Before;
    for (const FieldChange& field : changes.fields) {
        SetTextField(plan_.Row(field.row), field.column, before ? field.before : field.after);
    }
    for (const PeriodChange& period : changes.periods) {
        // Put back as recorded, without a rebuild: the values already are what the row held on
        // that side of the step.
        plan_.PeriodOf(period.row, period.period) = before ? period.before : period.after;
    }
    for (const ShownChange& shown : changes.shown) {
        shown_[Index(shown.row)] = before ? shown.before : shown.after;
    }
    // The state put back is the base for the next step; otherwise the next edit would record this
    // change of selection as its own.
    shownAtStep_ = shown_;
    emit RowsReplaced();
}

void ScheduleDocument::ShowLoaded() {
    for (RowShown& row : shown_) {
        row = RowShown{0, 0};  // loading shows every bar, the first period chosen
    }
}

}  // namespace document
