/*
 * Settles with the user whether a schedule may be opened, saved, set aside or read again, and acts
 * on the document once the answers allow it. The saving paths end in document_.SaveAs:
 * SaveOverOpenFile guards the file already open, SaveWithDialog a name just chosen, and each can
 * lead to the other. Opening and reloading both put an interrupted save right before the file is
 * read.
 */
#include "window/FileCommands.h"

#include <QFileInfo>
#include <QWidget>

#include "employees/EmployeesCommand.h"
#include "fileio/SaveBackup.h"
#include "platform/ScheduleFileName.h"
#include "platform/Seams.h"
#include "window/WindowConstants.h"

FileCommands::FileCommands(QWidget& window, document::ScheduleDocument& document,
                           employees::EmployeesWindows& employees)
    : window_(window), document_(document), employees_(employees) {}

void FileCommands::PutRightInterruptedSave(const QString& path) {
    const QString done = fileio::RecoverInterruptedSave(path);
    // An empty report means there is nothing to tell, so no notice appears.
    if (!done.isEmpty()) {
        platform::CurrentSeams().showNotice(&window_, done);
    }
}

std::optional<document::OpenMode> FileCommands::HowToOpen(const QString& path) {
    PutRightInterruptedSave(path);
    const std::optional<fileio::LockOwner> holder = document_.OtherHolder(path);
    if (!holder) {
        return document::OpenMode::Edit;
    }
    // A lock may carry no readable time; the notice then shows a fixed text in its place.
    const QString since = holder->since.isValid() ? holder->since.toString(QString::fromLatin1(window::kLockTimeFormat))
                                                  : QString::fromUtf8(window::kUnknownLockTime);
    const platform::LockNotice notice{path, holder->user, holder->host, since};
    switch (platform::CurrentSeams().askLockedFile(&window_, notice)) {
    case platform::LockedAnswer::ReadOnly:
        return document::OpenMode::ReadOnly;
    case platform::LockedAnswer::OpenAnyway:
        return document::OpenMode::TakeOver;
    case platform::LockedAnswer::Cancel:
        // Falls through to the empty result, which tells the caller not to open the file at all.
        break;
    }
    return std::nullopt;
}

bool FileCommands::SaveWithDialog() {
    platform::Seams& seams = platform::CurrentSeams();
    const std::optional<QString> chosen = seams.askFileName(&window_, platform::FileDialogKind::Save);
    if (!chosen) {
        return false;
    }
    // The suffix goes on first, so that the open-file test, the replace question and the save all
    // work on the same final name.
    const QString path = platform::WithScheduleSuffix(*chosen);
    const bool openFile = document_.IsOpenFile(path);
    // The dialog can also lead back to the read-only file. Refusing it may open the dialog again,
    // so the user goes round until another name is chosen or a question is cancelled.
    if (openFile && document_.IsReadOnly()) {
        return RefuseReadOnlySave(path);
    }
    if (QFileInfo::exists(path) && !seams.askReplaceFile(&window_, path)) {
        return false;
    }
    // The replace question covers only the file's existence; the open file must also pass the
    // check for changes made on disk since.
    if (openFile) {
        return SaveOverOpenFile(path);
    }
    document_.SaveAs(path);
    return true;
}

bool FileCommands::SaveCurrent() {
    const QString path = document_.FilePath();
    if (path.isEmpty()) {
        return SaveWithDialog();
    }
    if (document_.IsReadOnly()) {
        return RefuseReadOnlySave(path);
    }
    return SaveOverOpenFile(path);
}

bool FileCommands::SaveOverOpenFile(const QString& path) {
    if (document_.ChangedOnDisk()) {
        // Only Replace goes on to the save below. SaveAs hands the whole decision to the dialog,
        // whose result becomes the result here.
        switch (platform::CurrentSeams().askChangedFile(&window_, path, document_.LinkAppeared())) {
        case platform::ChangedFileAnswer::Replace:
            break;
        case platform::ChangedFileAnswer::SaveAs:
            return SaveWithDialog();
        case platform::ChangedFileAnswer::Cancel:
            return false;
        }
    }
    document_.SaveAs(path);
    return true;
}

bool FileCommands::RefuseReadOnlySave(const QString& path) {
    if (!platform::CurrentSeams().askSaveReadOnlyElsewhere(&window_, path)) {
        return false;
    }
    return SaveWithDialog();
}

bool FileCommands::MaySetScheduleAside() {
    // Edits still waiting in employees windows are looked up separately, because IsModified alone
    // does not decide: either kind of unsaved work brings the question.
    const bool waiting = employees_.HasPendingEdits(document_);
    if (!document_.IsModified() && !waiting) {
        return true;
    }
    switch (platform::CurrentSeams().askSaveChanges(&window_)) {
    case platform::SaveAnswer::Save:
        // The edits waiting in the grid are part of what is saved.
        if (waiting && !employees_.TakePendingEdits(document_)) {
            return false;
        }
        // Saving can still be cancelled in a later question; its false then keeps the schedule
        // open.
        return SaveCurrent();
    case platform::SaveAnswer::Discard:
        // Only the waiting edits are dropped here; the document's own changes are left for the
        // caller to set aside.
        employees_.DropPendingEdits(document_);
        return true;
    case platform::SaveAnswer::Cancel:
        break;
    }
    return false;
}

bool FileCommands::OfferReload() {
    // With unsaved work the change is only remembered: the next save asks about it.
    if (document_.IsModified() || employees_.HasPendingEdits(document_)) {
        return false;
    }
    const QString path = document_.FilePath();
    // A schedule never saved, or a path where no ordinary file lies now, leaves nothing to read
    // again.
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        return false;
    }
    if (!platform::CurrentSeams().offerReload(&window_, path, document_.LinkAppeared())) {
        return false;
    }
    PutRightInterruptedSave(path);
    document_.Reload();
    return true;
}
