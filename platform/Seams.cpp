/*
 * Builds the default seams out of Qt's dialogs, message boxes and process calls, and keeps the one
 * process-wide set that callers reach through CurrentSeams. Each default blocks in its dialog and
 * turns the button pressed, or the path chosen, into a plain answer, so callers handle no widgets.
 * The message title and the start folder live beside the seams in two statics of their own. The
 * defaults read them at the moment of showing, so setting either affects the next box or dialog
 * without rebuilding the seams.
 */
#include "platform/Seams.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include "fileio/VisibleText.h"

namespace platform {

namespace {

// Texts with Russian letters are UTF-8 and must be turned into QString with fromUtf8; the suffixes
// and object names are plain ASCII and go through fromLatin1 or QLatin1String.
const char* const kProgramTitle = "Пересечение отпусков";
// Qt filters by the pattern in the last parentheses; the first pair is only part of the label.
const char* const kFileFilter = "Графики (.grf) (*.grf)";
const char* const kPdfDialogTitle = "Сохранить график в PDF";
const char* const kPdfFilter = "Документ PDF (*.pdf)";
const char* const kPdfSuffix = ".pdf";
const char* const kExportDialogTitle = "Экспорт графика отпусков (Т-7)";
const char* const kExportDialogName = "ExportDialog";
// Serves twice: shown as a filter, and compared with the selected filter in askExportPath, so both
// uses must take this same constant.
const char* const kXlsxFilter = "Книга Excel (*.xlsx)";
const char* const kXlsxSuffix = ".xlsx";

const char* const kSaveChangesQuestion = "Сохранить изменения в графике?";
// A button's "&" underlines the letter that presses it with Alt; letters differ within a box.
const char* const kSaveButton = "&Сохранить";
const char* const kDiscardButton = "&Не сохранять";
const char* const kCancelButton = "&Отмена";
const char* const kReplaceQuestion = "Файл «%1» уже есть. Заменить его?";
const char* const kReplaceButton = "&Заменить";
// The numbers follow the order of the arguments in askLockedFile: file, user, host, time.
const char* const kLockedQuestion = "График «%1» открыт пользователем %2 на компьютере %3 с %4";
const char* const kReadOnlyButton = "Открыть только для &чтения";
const char* const kOpenAnywayButton = "Открыть &всё равно";
const char* const kChangedQuestion = "Файл «%1» изменён другим пользователем после открытия";
// Starts with a colon because it continues a sentence: it follows the whole of kChangedQuestion,
// but stands at %2 in kReloadOffer, before the full stop.
const char* const kNowALink = ": теперь ссылка на «%1»";
const char* const kSaveAsButton = "Сохранить &как…";
const char* const kReloadOffer = "Файл «%1» изменён другим пользователем%2. Прочитать его заново?";
const char* const kReloadButton = "&Прочитать заново";
const char* const kKeepButton = "&Оставить как есть";
const char* const kReadOnlyRefusal =
    "График «%1» открыт только для чтения, в свой файл он не сохраняется. Сохранить его под другим именем?";
const char* const kSaveElsewhereButton = "&Сохранить график…";
const char* const kWrittenFile = "Записан файл «%1»";
const char* const kWrittenFileBoxName = "WrittenFileBox";
const char* const kOpenFolderButton = "Открыть &папку";
const char* const kCloseButton = "&Закрыть";
const char* const kFolderNotOpened = "Не удалось открыть папку «%1»";

// A path as a question shows it: escaped as every outside text is.
QString ShownPath(const QString& path) { return fileio::WithVisibleEscapes(QDir::toNativeSeparators(path)); }

// «: теперь ссылка на «…»» where a link was put at a file's name, else nothing.
QString LinkNote(const QString& linkTarget) {
    return linkTarget.isEmpty() ? QString() : QString::fromUtf8(kNowALink).arg(ShownPath(linkTarget));
}

// Empty until SetFileDialogFolder is called; askFileName then sets no directory and leaves the
// starting place to Qt.
QString& DialogFolder() {
    static QString folder;
    return folder;
}

// A static inside a function is built at its first use, so the title is ready even for a caller
// that runs during start-up, whatever the order in which files initialise their globals.
QString& MessageTitle() {
    static QString title = QString::fromUtf8(kProgramTitle);
    return title;
}
const char* const kOpenDialogName = "OpenDialog1";
const char* const kSaveDialogName = "SaveDialog1";

// The lambdas capture nothing: what they share they fetch through MessageTitle, DialogFolder and
// CurrentSeams when they run. A Seams built here can therefore be copied over another at any time
// between calls.
Seams DefaultSeams() {
    Seams seams;
    seams.showError = [](QWidget* parent, const QString& message) {
        QMessageBox::critical(parent, MessageTitle(), message);
    };
    seams.showNotice = [](QWidget* parent, const QString& message) {
        QMessageBox::information(parent, MessageTitle(), message);
    };
    // The kind changes only the object name and the accept mode. The path comes back exactly as
    // the dialog gives it, so adding ".grf" and asking about an existing file are left to the
    // caller.
    seams.askFileName = [](QWidget* parent, FileDialogKind kind) -> std::optional<QString> {
        const bool open = kind == FileDialogKind::Open;
        QFileDialog dialog(parent);
        dialog.setObjectName(QString::fromLatin1(open ? kOpenDialogName : kSaveDialogName));
        dialog.setNameFilter(QString::fromUtf8(kFileFilter));
        dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        if (!DialogFolder().isEmpty()) {
            dialog.setDirectory(DialogFolder());
        }
        // Any name is taken as it is: no test that it exists. The window adds the extension to
        // a saved name and asks itself before replacing a file, so the dialog does neither.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        // An accepted dialog can still hold no selection; testing for that first keeps constFirst
        // from being called on an empty list.
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        const QString name = dialog.selectedFiles().constFirst();
        if (name.isEmpty()) {
            return std::nullopt;
        }
        return name;
    };
    // Three outcomes: save, discard, or stay. Escape and closing the box count as the cancel
    // button, so leaving without a choice never discards the changes.
    seams.askSaveChanges = [](QWidget* parent) {
        QMessageBox box(QMessageBox::Question, MessageTitle(), QString::fromUtf8(kSaveChangesQuestion),
                        QMessageBox::NoButton, parent);
        QPushButton* save = box.addButton(QString::fromUtf8(kSaveButton), QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton(QString::fromUtf8(kDiscardButton), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QString::fromUtf8(kCancelButton), QMessageBox::RejectRole);
        box.setDefaultButton(save);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == save) {
            return SaveAnswer::Save;
        }
        return box.clickedButton() == discard ? SaveAnswer::Discard : SaveAnswer::Cancel;
    };
    // Enter and Escape both land on cancel here, so a file is replaced only when the user picks
    // that button on purpose.
    seams.askReplaceFile = [](QWidget* parent, const QString& path) {
        QMessageBox box(QMessageBox::Warning, MessageTitle(), QString::fromUtf8(kReplaceQuestion).arg(ShownPath(path)),
                        QMessageBox::NoButton, parent);
        QPushButton* replace = box.addButton(QString::fromUtf8(kReplaceButton), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QString::fromUtf8(kCancelButton), QMessageBox::RejectRole);
        box.setDefaultButton(cancel);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == replace;
    };
    seams.askLockedFile = [](QWidget* parent, const LockNotice& notice) {
        // All four texts go into one arg call, which fills the places in a single pass. Chained
        // calls would search the text already filled in, so a file named "%2.grf" would have the
        // user's name put inside it.
        QMessageBox box(QMessageBox::Warning, MessageTitle(),
                        QString::fromUtf8(kLockedQuestion)
                            .arg(ShownPath(notice.file), fileio::WithVisibleEscapes(notice.user),
                                 fileio::WithVisibleEscapes(notice.host), notice.since),
                        QMessageBox::NoButton, parent);
        QPushButton* readOnly = box.addButton(QString::fromUtf8(kReadOnlyButton), QMessageBox::AcceptRole);
        QPushButton* anyway = box.addButton(QString::fromUtf8(kOpenAnywayButton), QMessageBox::DestructiveRole);
        QPushButton* cancel = box.addButton(QString::fromUtf8(kCancelButton), QMessageBox::RejectRole);
        // Enter takes the read-only way, which leaves the other user's work alone; opening anyway
        // has to be chosen.
        box.setDefaultButton(readOnly);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == readOnly) {
            return LockedAnswer::ReadOnly;
        }
        return box.clickedButton() == anyway ? LockedAnswer::OpenAnyway : LockedAnswer::Cancel;
    };
    // Replacing has the destructive role and saving under another name is the default, so pressing
    // Enter keeps the other user's changes. An empty linkTarget adds nothing to the question.
    seams.askChangedFile = [](QWidget* parent, const QString& path, const QString& linkTarget) {
        QMessageBox box(QMessageBox::Warning, MessageTitle(),
                        QString::fromUtf8(kChangedQuestion).arg(ShownPath(path)) + LinkNote(linkTarget),
                        QMessageBox::NoButton, parent);
        QPushButton* replace = box.addButton(QString::fromUtf8(kReplaceButton), QMessageBox::DestructiveRole);
        QPushButton* saveAs = box.addButton(QString::fromUtf8(kSaveAsButton), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QString::fromUtf8(kCancelButton), QMessageBox::RejectRole);
        box.setDefaultButton(saveAs);
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == replace) {
            return ChangedFileAnswer::Replace;
        }
        return box.clickedButton() == saveAs ? ChangedFileAnswer::SaveAs : ChangedFileAnswer::Cancel;
    };
    // Path and link note are filled in by one arg call, so a percent sign with a digit in the path
    // is not taken for a place to fill. Without a link, %2 becomes empty and the sentence still
    // reads whole.
    seams.offerReload = [](QWidget* parent, const QString& path, const QString& linkTarget) {
        QMessageBox box(QMessageBox::Question, MessageTitle(),
                        QString::fromUtf8(kReloadOffer).arg(ShownPath(path), LinkNote(linkTarget)),
                        QMessageBox::NoButton, parent);
        QPushButton* reload = box.addButton(QString::fromUtf8(kReloadButton), QMessageBox::AcceptRole);
        QPushButton* keep = box.addButton(QString::fromUtf8(kKeepButton), QMessageBox::RejectRole);
        box.setDefaultButton(reload);
        // Closing the box counts as keeping what is open, so nothing is read again without a clear
        // yes.
        box.setEscapeButton(keep);
        box.exec();
        return box.clickedButton() == reload;
    };
    // Tells of the refusal and offers the way out in one box. True means only that the user
    // agreed; asking for the new name is up to the caller.
    seams.askSaveReadOnlyElsewhere = [](QWidget* parent, const QString& path) {
        QMessageBox box(QMessageBox::Information, MessageTitle(),
                        QString::fromUtf8(kReadOnlyRefusal).arg(ShownPath(path)), QMessageBox::NoButton, parent);
        QPushButton* elsewhere = box.addButton(QString::fromUtf8(kSaveElsewhereButton), QMessageBox::AcceptRole);
        QPushButton* cancel = box.addButton(QString::fromUtf8(kCancelButton), QMessageBox::RejectRole);
        box.setDefaultButton(elsewhere);
        box.setEscapeButton(cancel);
        box.exec();
        return box.clickedButton() == elsewhere;
    };
    // Sleeps in the calling thread and handles no events meanwhile, so windows neither repaint nor
    // react until it ends. The number must not be negative: the cast to unsigned would make it a
    // huge wait.
    seams.pause = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
    // Returns as soon as the program has started or failed to; its exit code is not waited for,
    // and it goes on running after this process ends.
    seams.startDetached = [](const QString& program, const QStringList& arguments, const QString& workingDirectory) {
        return QProcess::startDetached(program, arguments, workingDirectory);
    };
    // The suffix test ignores case: "plan.PDF" stays as typed, while "plan" becomes "plan.pdf" and
    // "plan.v2" becomes "plan.v2.pdf".
    seams.askPdfPath = [](QWidget* parent, const QString& suggested) -> std::optional<QString> {
        QString path = QFileDialog::getSaveFileName(parent, QString::fromUtf8(kPdfDialogTitle), suggested,
                                                    QString::fromUtf8(kPdfFilter));
        if (path.isEmpty()) {
            return std::nullopt;
        }
        if (!path.endsWith(QLatin1String(kPdfSuffix), Qt::CaseInsensitive)) {
            path += QLatin1String(kPdfSuffix);
        }
        return path;
    };
    // The dialog works on the caller's printer itself, so after acceptance the chosen settings are
    // found in `printer` and need no separate result.
    seams.askPrinter = [](QWidget* parent, QPrinter& printer) {
        QPrintDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    };
    seams.askExportPath = [](QWidget* parent) -> std::optional<QString> {
        QFileDialog dialog(parent, QString::fromUtf8(kExportDialogTitle));
        dialog.setObjectName(QString::fromLatin1(kExportDialogName));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters({QString::fromUtf8(kPdfFilter), QString::fromUtf8(kXlsxFilter)});
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        QString path = dialog.selectedFiles().constFirst();
        // A name without the document's suffix gets the one of the chosen filter.
        const bool xlsx = dialog.selectedNameFilter() == QString::fromUtf8(kXlsxFilter);
        const QLatin1String suffix(xlsx ? kXlsxSuffix : kPdfSuffix);
        if (!path.endsWith(QLatin1String(kPdfSuffix), Qt::CaseInsensitive) &&
            !path.endsWith(QLatin1String(kXlsxSuffix), Qt::CaseInsensitive)) {
            path += suffix;
        }
        return path;
    };
    // The caller keeps the dialog, so it can still read the fields from it after the answer.
    seams.runDialog = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    // Returns nothing, since the document is already written whatever the user presses. Close is
    // both the Enter and the Escape button, so the folder opens only on request.
    seams.showWrittenFile = [](QWidget* parent, const QString& path) {
        QMessageBox box(QMessageBox::Information, MessageTitle(), QString::fromUtf8(kWrittenFile).arg(ShownPath(path)),
                        QMessageBox::NoButton, parent);
        box.setObjectName(QString::fromLatin1(kWrittenFileBoxName));
        QPushButton* open = box.addButton(QString::fromUtf8(kOpenFolderButton), QMessageBox::ActionRole);
        QPushButton* close = box.addButton(QString::fromUtf8(kCloseButton), QMessageBox::AcceptRole);
        box.setDefaultButton(close);
        box.setEscapeButton(close);
        box.exec();
        if (box.clickedButton() != open) {
            return;
        }
        // A relative path is resolved against the current directory, so the file manager gets a
        // full folder: "/home/a/plan.pdf" gives "/home/a".
        const QString folder = QFileInfo(path).absolutePath();
        // Goes through CurrentSeams rather than calling the desktop directly, so a test that
        // replaces only openFolder or showError is heard here too.
        if (!CurrentSeams().openFolder(folder)) {
            CurrentSeams().showError(parent, QString::fromUtf8(kFolderNotOpened).arg(ShownPath(folder)));
        }
    };
    // fromLocalFile encodes the characters a URL gives a meaning to, so a folder named "a#b" is
    // not cut at the "#".
    seams.openFolder = [](const QString& folder) { return QDesktopServices::openUrl(QUrl::fromLocalFile(folder)); };
    return seams;
}

}  // namespace

// Built at the first call and living until the process ends. The reference can be written through:
// replacing a member changes what every later caller gets.
Seams& CurrentSeams() {
    static Seams seams = DefaultSeams();
    return seams;
}

// Assigns into the same object, so references taken earlier stay valid and see the defaults. The
// message title and the dialog folder are not touched.
void ResetSeams() { CurrentSeams() = DefaultSeams(); }

void SetMessageTitle(const QString& title) { MessageTitle() = title; }

void SetFileDialogFolder(const QString& folder) { DialogFolder() = folder; }

}  // namespace platform
