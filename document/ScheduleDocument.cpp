#include "document/ScheduleDocument.h"

#include <utility>

#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QUndoStack>

#include "core/BarGeometry.h"
#include "core/DateText.h"
#include "core/Errors.h"
#include "core/Overlap.h"
#include "fileio/DiskLook.h"
#include "fileio/ErrnoReason.h"
#include "fileio/FileStore.h"
#include "fileio/WorkFile.h"

namespace document {

namespace {

constexpr char kReadOnlySave[] =
    "Не удалось сохранить файл %1: график открыт только для чтения, сохраните его под другим именем";

bool SameFile(const QString& a, const QString& b) {
    struct stat first {};
    struct stat second {};
    if (::stat(QFile::encodeName(a).constData(), &first) == 0 &&
        ::stat(QFile::encodeName(b).constData(), &second) == 0) {
        return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
    }
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

std::size_t Index(int row) { return static_cast<std::size_t>(row - 1); }

}  // namespace

ScheduleDocument::ScheduleDocument(QObject* parent) : QObject(parent) {
    history_ = new QUndoStack(this);
    history_->setUndoLimit(kStepLimit);
    connect(history_, &QUndoStack::cleanChanged, this, &ScheduleDocument::FileStateChanged);
    watcher_ = new QFileSystemWatcher(this);
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &ScheduleDocument::CheckDiskFile);
    look_ = new fileio::DiskLook(this);
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        shownAtStep_[Index(row)] = ShownOf(row);
    }
}

ScheduleDocument::~ScheduleDocument() {
    // The steps call back into this document: they go while it is still whole.
    history_->disconnect(this);
    history_->clear();
}

bool ScheduleDocument::IsModified() const { return !history_->isClean(); }

bool ScheduleDocument::IsOpenFile(const QString& path) const { return !path_.isEmpty() && SameFile(path, path_); }

// --- the file ---

std::optional<fileio::LockOwner> ScheduleDocument::OtherHolder(const QString& path) const {
    std::optional<fileio::LockOwner> owner = fileio::ScheduleLock::ReadOwner(path);
    if (!owner || fileio::ScheduleLock::IsStale(*owner) || (lock_ && lock_->Is(*owner))) {
        return std::nullopt;
    }
    return owner;
}

void ScheduleDocument::Open(const QString& path, OpenMode mode) {
    // Taken before the bytes are read: a save by someone else in between then reads as a change,
    // never the other way round.
    fileio::FileIdentity identity = fileio::FileIdentity::Of(path);
    const core::ScheduleLines lines = fileio::ReadScheduleFile(path);

    const bool sameFile = IsOpenFile(path);
    if (mode == OpenMode::ReadOnly) {
        lock_.reset();
    } else if (!sameFile || !lock_) {
        lock_.reset();
        lock_ = fileio::ScheduleLock::Acquire(path, mode == OpenMode::TakeOver ? fileio::ScheduleLock::Take::TakeOver
                                                                               : fileio::ScheduleLock::Take::IfFree);
    }
    ForgetTouched();
    ShowLoaded(core::LoadSchedule(schedule_.Table(), lines));
    look_->Cancel();  // a look at the file as it was before is answered no more
    path_ = QFileInfo(path).absoluteFilePath();
    readOnly_ = mode == OpenMode::ReadOnly;
    identity_ = std::move(identity);
    changedOnDisk_ = false;
    Watch();
    history_->clear();
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        shownAtStep_[Index(row)] = ShownOf(row);
    }
    emit RowsReplaced();
    emit FileStateChanged();
}

void ScheduleDocument::Reload() {
    if (!path_.isEmpty()) {
        Open(path_, readOnly_ ? OpenMode::ReadOnly : OpenMode::Edit);
    }
}

void ScheduleDocument::SaveAs(const QString& path) {
    const bool sameFile = IsOpenFile(path);
    if (readOnly_ && sameFile) {
        throw core::FileError(
            QString::fromUtf8(kReadOnlySave).arg(QString::fromStdString(fileio::QuotedPath(path))).toStdString());
    }
    CommitStep();
    const std::string bytes = core::SaveSchedule(schedule_.Table());
    if (sameFile && QFileInfo(path).absoluteFilePath() == path_) {
        // The file chosen when it was opened; a link put at its name since is replaced, not followed.
        const fileio::OpenedFile opened{identity_.Device(), identity_.Inode(), !LinkAppeared().isEmpty()};
        fileio::SaveFileSafely(path, bytes, opened);
    } else {
        fileio::SaveFileSafely(path, bytes);
    }
    look_->Cancel();
    identity_ = fileio::FileIdentity::Written(path, bytes);
    if (!sameFile || !lock_) {
        lock_.reset();
        lock_ = fileio::ScheduleLock::Acquire(path, fileio::ScheduleLock::Take::IfFree);
    }
    path_ = QFileInfo(path).absoluteFilePath();
    readOnly_ = false;
    changedOnDisk_ = false;
    Watch();
    history_->setClean();
    emit FileStateChanged();
}

bool ScheduleDocument::ChangedOnDisk() const {
    return !path_.isEmpty() && (changedOnDisk_ || !fileio::FileIdentity::Of(path_).SameContent(identity_));
}

QString ScheduleDocument::LinkAppeared() const {
    if (path_.isEmpty()) {
        return {};
    }
    const QString now = fileio::FileIdentity::LinkTargetAt(path_);
    return now != identity_.LinkTarget() ? now : QString();
}

void ScheduleDocument::CheckDiskFile() {
    if (path_.isEmpty()) {
        return;
    }
    // A file replaced by a rename is a new file: the watch follows the name, not the old file.
    watcher_->removePath(path_);
    if (QFileInfo::exists(path_)) {
        watcher_->addPath(path_);
    }
    if (changedOnDisk_) {
        return;
    }
    look_->Start(path_, [this](const fileio::FileIdentity& now) {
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

// --- editing ---

void ScheduleDocument::SelectPeriod(int row, int index) { views_[Index(row)].selected = index; }

void ScheduleDocument::ChoosePeriod(int row, int index) {
    views_[Index(row)].selected = index;
    shownAtStep_[Index(row)].selected = index;
}

void ScheduleDocument::SetEntry(int row, int index, std::string_view entry) {
    Touch(row);
    std::string& held = schedule_.Entries(row)[static_cast<std::size_t>(index)];
    if (held == entry) {
        return;
    }
    held.assign(entry);
    emit EntryChanged(row, index);
}

void ScheduleDocument::RefreshRow(int row) {
    Touch(row);
    core::RefreshRow(schedule_.Table(), row, schedule_.Entries(row), layout_);
    RowView& view = views_[Index(row)];
    for (int period = 0; period < core::kPeriods; ++period) {
        const core::BarPlace& place = layout_.bars[static_cast<std::size_t>(period)];
        BarView& bar = view.bars[static_cast<std::size_t>(period)];
        if (place.visible) {
            bar = BarView{false, place.left, place.width};
        } else {
            bar.hidden = true;
        }
    }
    view.total = layout_.total;
    emit RowChanged(row);
}

void ScheduleDocument::MarkOverlaps() {
    try {
        core::MarkOverlaps(schedule_.Table(), schedule_.Overlaps());
    } catch (...) {
        emit OverlapsChanged();  // the pairs found before the bad deputy list stay marked
        throw;
    }
    emit OverlapsChanged();
}

void ScheduleDocument::EditCell(int column, int row, std::string_view text) {
    const std::string before = schedule_.Table().Cell(column, row);
    if (before == text) {
        return;
    }
    CommitStep();
    schedule_.Table().SetCell(column, row, text);
    StepChanges changes;
    changes.cells.push_back(CellChange{column, row, before, std::string(text)});
    history_->push(new ScheduleStep(*this, std::move(changes)));
    emit CellChanged(column, row);
}

bool ScheduleDocument::TakeEmployeesGrid(const core::EmployeesGrid& grid, const core::EditedCells& edited,
                                         const QString& workFile, QString* workFileNotice) {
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
    const core::ScheduleTable& table = schedule_.Table();
    core::ScheduleTable taken = table;
    if (anyEdited) {
        core::TakeEmployeesGrid(grid, edited, taken);
        // A row without an edit keeps every cell; an edited row keeps a number it already has.
        for (int row = 1; row <= core::kGridRows; ++row) {
            if (!rowEdited[static_cast<std::size_t>(row)]) {
                taken.SetCell(core::kNumberColumn, row, table.Cell(core::kNumberColumn, row));
                taken.SetCell(core::kLastColumn, row, table.Cell(core::kLastColumn, row));
            } else if (!table.Cell(core::kNumberColumn, row).empty()) {
                taken.SetCell(core::kNumberColumn, row, table.Cell(core::kNumberColumn, row));
            }
        }
    }
    // Read back through the very file written, under the work file's lock: another copy of the
    // program started in the same folder, or anyone who puts a file at the name, is never read.
    const fileio::WorkFileOutcome written = fileio::RoundTripWorkFile(workFile, core::SaveSchedule(taken));
    if (workFileNotice != nullptr) {
        *workFileNotice = written.notice;
    }
    const core::ScheduleLines& lines = written.lines;
    if (!anyEdited) {
        return false;
    }
    CommitStep();  // what was changed before is a step of its own
    const core::LoadedSchedule loaded = core::LoadSchedule(taken, lines);
    for (int row = 1; row <= core::kCarriedRow; ++row) {
        Touch(row);
    }
    schedule_.Table() = std::move(taken);
    ShowLoaded(loaded);
    emit RowsReplaced();
    CommitStep();
    return true;
}

void ScheduleDocument::CommitStep() {
    StepChanges changes;
    const core::ScheduleTable& table = schedule_.Table();
    for (int row = 1; row <= core::kCarriedRow; ++row) {
        if (!touched_.test(static_cast<std::size_t>(row))) {
            continue;
        }
        const RowSnapshot& before = before_[static_cast<std::size_t>(row)];
        for (int column = 1; column <= core::kLastColumn; ++column) {
            const std::string& now = table.Cell(column, row);
            if (now != before.cells[static_cast<std::size_t>(column)]) {
                changes.cells.push_back(CellChange{column, row, before.cells[static_cast<std::size_t>(column)], now});
            }
        }
        if (row > core::kEmployeeRows) {
            continue;
        }
        for (int index = 0; index < core::kPeriods; ++index) {
            const std::string& now = schedule_.Entries(row)[static_cast<std::size_t>(index)];
            if (now != before.entries[static_cast<std::size_t>(index)]) {
                changes.entries.push_back(
                    EntryChange{row, index, before.entries[static_cast<std::size_t>(index)], now});
            }
        }
    }
    const bool changed = !changes.cells.empty() || !changes.entries.empty();
    if (changed) {
        for (int row = 1; row <= core::kEmployeeRows; ++row) {
            const RowShown now = ShownOf(row);
            if (now != shownAtStep_[Index(row)]) {
                changes.shown.push_back(ShownChange{row, shownAtStep_[Index(row)], now});
            }
        }
        changes.cells.shrink_to_fit();
        changes.entries.shrink_to_fit();
        changes.shown.shrink_to_fit();
    }
    ForgetTouched();
    // A period chosen without a change (a click on a bar) is what the next step starts from.
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        shownAtStep_[Index(row)] = ShownOf(row);
    }
    if (changed) {
        history_->push(new ScheduleStep(*this, std::move(changes)));
    }
}

void ScheduleDocument::Undo() {
    CommitStep();
    if (!history_->canUndo()) {
        return;
    }
    history_->undo();
    MarkOverlaps();
}

void ScheduleDocument::Redo() {
    CommitStep();
    if (!history_->canRedo()) {
        return;
    }
    history_->redo();
    MarkOverlaps();
}

// --- inside ---

void ScheduleDocument::ApplyStep(const StepChanges& changes, StepSide side) {
    const bool before = side == StepSide::Before;
    std::bitset<core::kEmployeeRows + 1> rows;
    const auto note = [&rows](int row) {
        if (row >= 1 && row <= core::kEmployeeRows) {
            rows.set(static_cast<std::size_t>(row));
        }
    };
    for (const CellChange& cell : changes.cells) {
        schedule_.Table().SetCell(cell.column, cell.row, before ? cell.before : cell.after);
        note(cell.row);
    }
    for (const EntryChange& entry : changes.entries) {
        schedule_.Entries(entry.row)[static_cast<std::size_t>(entry.index)] = before ? entry.before : entry.after;
        note(entry.row);
    }
    for (const ShownChange& shown : changes.shown) {
        const RowShown& state = before ? shown.before : shown.after;
        RowView& view = views_[Index(shown.row)];
        view.selected = state.selected;
        for (int period = 0; period < core::kPeriods; ++period) {
            view.bars[static_cast<std::size_t>(period)].hidden = (state.hidden >> period) & 1U;
        }
        note(shown.row);
    }
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        if (rows.test(static_cast<std::size_t>(row))) {
            PlaceFromCells(row);
        }
    }
    ForgetTouched();
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        shownAtStep_[Index(row)] = ShownOf(row);
    }
    emit RowsReplaced();
}

void ScheduleDocument::ShowLoaded(const core::LoadedSchedule& loaded) {
    for (int row = 1; row <= core::kEmployeeRows; ++row) {
        const core::LoadedRow& data = loaded[Index(row)];
        RowView& view = views_[Index(row)];
        for (int period = 0; period < core::kPeriods; ++period) {
            const core::LoadedPeriod& shown = data.periods[static_cast<std::size_t>(period)];
            schedule_.Entries(row)[static_cast<std::size_t>(period)] = shown.entry;
            view.bars[static_cast<std::size_t>(period)] = BarView{false, shown.barLeft, shown.barWidth};
        }
        view.total = data.total;
        view.selected = 0;
    }
}

void ScheduleDocument::PlaceFromCells(int row) {
    const core::ScheduleTable& table = schedule_.Table();
    RowView& view = views_[Index(row)];
    view.total = 0;
    for (int period = 1; period <= core::kPeriods; ++period) {
        const std::string& start = table.Cell(core::StartColumn(period), row);
        const int days = core::DaySpan(start, table.Cell(core::EndColumn(period), row));
        const core::BarSpan span = core::BarSpanOf(start, days);
        BarView& bar = view.bars[static_cast<std::size_t>(period - 1)];
        bar.left = span.left;
        bar.width = span.width;
        view.total += days;
    }
}

void ScheduleDocument::Touch(int row) {
    if (row < 1 || row > core::kCarriedRow || touched_.test(static_cast<std::size_t>(row))) {
        return;
    }
    RowSnapshot& before = before_[static_cast<std::size_t>(row)];
    for (int column = 1; column <= core::kLastColumn; ++column) {
        before.cells[static_cast<std::size_t>(column)] = schedule_.Table().Cell(column, row);
    }
    if (row <= core::kEmployeeRows) {
        before.entries = schedule_.Entries(row);
    }
    touched_.set(static_cast<std::size_t>(row));
}

void ScheduleDocument::ForgetTouched() { touched_.reset(); }

RowShown ScheduleDocument::ShownOf(int row) const {
    const RowView& view = views_[Index(row)];
    RowShown shown;
    shown.selected = view.selected;
    for (int period = 0; period < core::kPeriods; ++period) {
        if (view.bars[static_cast<std::size_t>(period)].hidden) {
            shown.hidden = static_cast<std::uint16_t>(shown.hidden | (1U << period));
        }
    }
    return shown;
}

}  // namespace document
