#pragma once
// What the windows ask of the platform, behind replaceable functions so tests can stand in for
// the message box, the file dialogs, the one-second pause and the start of the viewer.
#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

class QDialog;
class QPrinter;
class QWidget;

namespace platform {

// The window holds still for a second after a schedule is loaded and before the employees grid is
// filled (and again after it closes). Meant, not slowness: the program has always kept this pace,
// and what users and their scripts do next counts on it. Tests set the pause seam to record it.
inline constexpr int kPauseMs = 1000;

enum class FileDialogKind { Open, Save };

// The answer to «Сохранить изменения в графике?».
enum class SaveAnswer { Save, Discard, Cancel };

// Who holds a schedule open elsewhere, as the lock beside it names them, in the words shown.
struct LockNotice {
    QString file;
    QString user;
    QString host;
    QString since;
};
// The answer to «График «…» открыт пользователем … на компьютере … с …».
enum class LockedAnswer { ReadOnly, OpenAnyway, Cancel };
// The answer to «Файл «…» изменён другим пользователем после открытия» (with «: теперь ссылка
// на «…»» where a link was put at its name).
enum class ChangedFileAnswer { Replace, SaveAs, Cancel };

struct Seams {
    // Shows an error in a message box owned by `parent`.
    std::function<void(QWidget* parent, const QString& message)> showError;
    // Tells something the user should know, that stopped nothing (a file put right, a work file
    // written elsewhere), in a message box owned by `parent`.
    std::function<void(QWidget* parent, const QString& message)> showNotice;
    // Asks for a file name; nullopt when the user cancels.
    std::function<std::optional<QString>(QWidget* parent, FileDialogKind kind)> askFileName;
    // Asks whether to save the changed schedule before it is closed or replaced.
    std::function<SaveAnswer(QWidget* parent)> askSaveChanges;
    // Asks whether to replace the existing file `path`; false keeps it.
    std::function<bool(QWidget* parent, const QString& path)> askReplaceFile;
    // Asks how to open a schedule that someone else holds open.
    std::function<LockedAnswer(QWidget* parent, const LockNotice& notice)> askLockedFile;
    // Asks what to do with a save over a file that someone else changed since it was read;
    // `linkTarget` names where a link put at its name since then points (empty: no such link).
    std::function<ChangedFileAnswer(QWidget* parent, const QString& path, const QString& linkTarget)> askChangedFile;
    // Offers to read again the open file that someone else changed; true reads it. `linkTarget`
    // as for askChangedFile.
    std::function<bool(QWidget* parent, const QString& path, const QString& linkTarget)> offerReload;
    // Refuses to save a schedule opened read-only into its own file; true saves it under another name.
    std::function<bool(QWidget* parent, const QString& path)> askSaveReadOnlyElsewhere;
    // Blocks the user-interface thread.
    std::function<void(int milliseconds)> pause;
    // Starts `program` (a full path) with `arguments`, detached, in `workingDirectory`; false
    // when it did not start. The started program inherits the files this one leaves open for it.
    std::function<bool(const QString& program, const QStringList& arguments, const QString& workingDirectory)>
        startDetached;
    // Asks where to save a PDF, starting at `suggested`; nullopt when the user cancels.
    std::function<std::optional<QString>(QWidget* parent, const QString& suggested)> askPdfPath;
    // Lets the user set up the printer; false when cancelled.
    std::function<bool(QWidget* parent, QPrinter& printer)> askPrinter;
    // Asks where to write the vacation schedule document (.pdf or .xlsx); nullopt when cancelled.
    std::function<std::optional<QString>(QWidget* parent)> askExportPath;
    // Runs a dialog of the program's own; true when the user confirmed it.
    std::function<bool(QDialog& dialog)> runDialog;
    // Tells that the document `path` was written («Записан файл «…»»), with a button that opens
    // its folder through openFolder.
    std::function<void(QWidget* parent, const QString& path)> showWrittenFile;
    // Shows `folder` in the desktop's file manager (by its file URL, never through a shell);
    // false when it could not.
    std::function<bool(const QString& folder)> openFolder;
};

// The title of the program's message boxes; each program sets its own at start.
void SetMessageTitle(const QString& title);

// The folder the open and save dialogs start in: that of the current file.
void SetFileDialogFolder(const QString& folder);

// The process-wide seams; the program's defaults until a test replaces members.
Seams& CurrentSeams();
// Puts the program's defaults back.
void ResetSeams();

}  // namespace platform
