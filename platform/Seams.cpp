#include "Seams.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcess>
#include <QThread>
#include <QWidget>

namespace platform {

namespace {

const char* const kErrorTitle = "Пересечение отпусков";
const char* const kFileFilter = "Графики (.grf) (*.grf)";

Seams DefaultSeams() {
    Seams seams;
    seams.showError = [](QWidget* parent, const QString& message) {
        QMessageBox::critical(parent, QString::fromUtf8(kErrorTitle), message);
    };
    seams.askFileName = [](QWidget* parent, FileDialogKind kind) -> std::optional<QString> {
        const QString filter = QString::fromUtf8(kFileFilter);
        // No overwrite question: saving replaces the chosen file as it is named.
        const QString name = kind == FileDialogKind::Open
                                 ? QFileDialog::getOpenFileName(parent, QString(), QString(), filter)
                                 : QFileDialog::getSaveFileName(parent, QString(), QString(), filter, nullptr,
                                                                QFileDialog::DontConfirmOverwrite);
        if (name.isEmpty()) {
            return std::nullopt;
        }
        return name;
    };
    seams.pause = [](int milliseconds) { QThread::msleep(static_cast<unsigned long>(milliseconds)); };
    seams.startDetached = [](const QString& program, const QString& workingDirectory) {
        return QProcess::startDetached(program, {}, workingDirectory);
    };
    return seams;
}

}  // namespace

Seams& CurrentSeams() {
    static Seams seams = DefaultSeams();
    return seams;
}

void ResetSeams() { CurrentSeams() = DefaultSeams(); }

}  // namespace platform
