#include "platform/Seams.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QThread>
#include <QWidget>

namespace platform {

namespace {

const char* const kProgramTitle = "Пересечение отпусков";
const char* const kFileFilter = "Графики (.grf) (*.grf)";
const char* const kPdfDialogTitle = "Сохранить график в PDF";
const char* const kPdfFilter = "Документ PDF (*.pdf)";
const char* const kPdfSuffix = ".pdf";
const char* const kExportDialogTitle = "Экспорт графика отпусков (Т-7)";
const char* const kExportDialogName = "ExportDialog";
const char* const kXlsxFilter = "Книга Excel (*.xlsx)";
const char* const kXlsxSuffix = ".xlsx";

QString& MessageTitle() {
    static QString title = QString::fromUtf8(kProgramTitle);
    return title;
}
const char* const kOpenDialogName = "OpenDialog1";
const char* const kSaveDialogName = "SaveDialog1";

Seams DefaultSeams() {
    Seams seams;
    seams.showError = [](QWidget* parent, const QString& message) {
        QMessageBox::critical(parent, MessageTitle(), message);
    };
    seams.askFileName = [](QWidget* parent, FileDialogKind kind) -> std::optional<QString> {
        const bool open = kind == FileDialogKind::Open;
        QFileDialog dialog(parent);
        dialog.setObjectName(QString::fromLatin1(open ? kOpenDialogName : kSaveDialogName));
        dialog.setNameFilter(QString::fromUtf8(kFileFilter));
        dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
        // Any name is taken as it is: no test that it exists, no extension added, and saving
        // replaces a file of that name without a question.
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return std::nullopt;
        }
        const QString name = dialog.selectedFiles().constFirst();
        if (name.isEmpty()) {
            return std::nullopt;
        }
        return name;
    };
    seams.pause = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
    seams.startDetached = [](const QString& program, const QString& workingDirectory) {
        return QProcess::startDetached(program, {}, workingDirectory);
    };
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
    seams.runDialog = [](QDialog& dialog) { return dialog.exec() == QDialog::Accepted; };
    return seams;
}

}  // namespace

Seams& CurrentSeams() {
    static Seams seams = DefaultSeams();
    return seams;
}

void ResetSeams() { CurrentSeams() = DefaultSeams(); }

void SetMessageTitle(const QString& title) { MessageTitle() = title; }

}  // namespace platform
