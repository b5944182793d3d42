#include "handoff/Handoff.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "core/Errors.h"
#include "core/PrintList.h"
#include "core/ScheduleFile.h"
#include "fileio/FileStore.h"
#include "fileio/StartDirectory.h"
#include "fileio/TextCodec.h"
#include "handoff/HandoffTexts.h"
#include "platform/Seams.h"

namespace handoff {

void PrintSchedule(const core::ScheduleTable& table, const fileio::StartDirectory& startDirectory) {
    // The list and the schedule are complete on disk before the viewer is asked to print them.
    // The list is kept as it always was; the schedule beside it pairs every start with its end.
    // The schedule goes second: the viewer takes one older than the list for a leftover.
    fileio::SaveWorkFile(startDirectory.WorkFilePath(QString::fromLatin1(core::kPrintListName)), core::PrintListText(table));
    fileio::SaveWorkFile(startDirectory.WorkFilePath(QString::fromLatin1(core::kPrintScheduleName)),
                       core::SaveSchedule(table));
    RunViewer(QString::fromUtf8(core::kPrintRequest), core::RequestKind::Print, startDirectory);
}

void ShowHelp(const fileio::StartDirectory& startDirectory) {
    RunViewer(QString::fromUtf8(core::kHelpRequest), core::RequestKind::Help, startDirectory);
}

void RunViewer(const QString& requestText, core::RequestKind kind, const fileio::StartDirectory& startDirectory) {
    const std::string request = fileio::ToCp1251OrThrow(requestText, QStringLiteral("Запрос к программе просмотра"));
    // Nothing is written while the start directory is unknown (this throws); the request itself
    // goes by its bare name into the current directory, wherever that is now.
    startDirectory.WorkFilePath(QString::fromLatin1(core::kRequestFileName));
    fileio::SaveWorkFile(QString::fromLatin1(core::kRequestFileName), core::RequestFileText(request, kind));

    const QString viewer = FindViewer(QCoreApplication::applicationDirPath(), qEnvironmentVariable("PATH"));
    if (viewer.isEmpty()) {
        throw core::Error(kViewerMissing);
    }
    // Nothing waits for the viewer or reads anything back from it.
    if (!platform::CurrentSeams().startDetached(viewer, startDirectory.Path())) {
        throw core::Error(QString::fromUtf8(kViewerNotStarted).arg(QDir::toNativeSeparators(viewer)).toStdString());
    }
}

QString FindViewer(const QString& programDirectory, const QString& pathVariable) {
    const QString name = QString::fromUtf8(kViewerName);
    if (!programDirectory.isEmpty()) {
        const QString besideProgram = QStandardPaths::findExecutable(name, {programDirectory});
        if (!besideProgram.isEmpty()) {
            return besideProgram;
        }
    }
    // Only absolute directories: "." or an empty entry would search wherever the user happens to be.
    QStringList directories;
    for (const QString& entry : pathVariable.split(QDir::listSeparator(), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(entry)) {
            directories << entry;
        }
    }
    // An empty list would make findExecutable fall back to the whole PATH.
    if (directories.isEmpty()) {
        return {};
    }
    return QStandardPaths::findExecutable(name, directories);
}

}  // namespace handoff
