#include "handoff/Handoff.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "core/Errors.h"
#include "core/PrintList.h"
#include "core/ScheduleFile.h"
#include "fileio/HandedFile.h"
#include "fileio/StartDirectory.h"
#include "fileio/TextCodec.h"
#include "fileio/WorkFile.h"
#include "handoff/HandoffTexts.h"
#include "platform/Seams.h"

namespace handoff {

namespace {

// A work file written elsewhere than the start folder is told (once).
void Tell(const fileio::WorkFileOutcome& written) {
    if (!written.notice.isEmpty()) {
        platform::CurrentSeams().showNotice(nullptr, written.notice);
    }
}

// Writes the request file and starts the viewer with its own copy of the request and `schedule`.
void StartViewer(const QString& requestText, core::RequestKind kind, const fileio::StartDirectory& startDirectory,
                 std::string_view schedule) {
    const std::string request = fileio::ToCp1251OrThrow(requestText, QStringLiteral("Запрос к программе просмотра"));
    // Nothing is written while the start directory is unknown or gone (this throws); the request
    // itself goes by its bare name into the current directory, wherever that is now.
    startDirectory.WorkFilePath(QString::fromLatin1(core::kRequestFileName));
    const std::string requestFile = core::RequestFileText(request, kind);
    Tell(fileio::WriteWorkFile(QString::fromLatin1(core::kRequestFileName), requestFile));

    const QString viewer = FindViewer(QCoreApplication::applicationDirPath(), qEnvironmentVariable("PATH"));
    if (viewer.isEmpty()) {
        throw core::Error(kViewerMissing);
    }
    // The viewer reads this request from its own copy: the files in the folder may be another
    // copy's by the time it reads them.
    const fileio::HandedFile handed(requestFile + std::string(schedule));
    const QStringList arguments{QString::fromLatin1(core::kHandoverOption), QString::number(handed.Fd())};
    // Nothing waits for the viewer or reads anything back from it.
    if (!platform::CurrentSeams().startDetached(viewer, arguments, startDirectory.FolderForStart())) {
        throw core::Error(QString::fromUtf8(kViewerNotStarted).arg(QDir::toNativeSeparators(viewer)).toStdString());
    }
}

}  // namespace

void PrintSchedule(const core::ScheduleTable& table, const fileio::StartDirectory& startDirectory) {
    // The list is complete on disk before the viewer is asked to print it. The viewer itself is
    // handed the schedule, which pairs every start with its end; the texts it only shows go to it
    // cut as it shows them.
    Tell(fileio::WriteWorkFile(startDirectory.WorkFilePath(QString::fromLatin1(core::kPrintListName)),
                               core::PrintListText(table)));
    StartViewer(QString::fromUtf8(core::kPrintRequest), core::RequestKind::Print, startDirectory,
                core::SaveSchedule(core::WithShownColumnsCut(table)));
}

void ShowHelp(const fileio::StartDirectory& startDirectory) {
    RunViewer(QString::fromUtf8(core::kHelpRequest), core::RequestKind::Help, startDirectory);
}

void RunViewer(const QString& requestText, core::RequestKind kind, const fileio::StartDirectory& startDirectory) {
    StartViewer(requestText, kind, startDirectory, {});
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
