#include "handoff/Handoff.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

#include "core/DateText.h"
#include "core/Errors.h"
#include "fileio/FileStore.h"
#include "handoff/HandoffTexts.h"
#include "core/ScheduleTable.h"
#include "platform/Seams.h"
#include "fileio/TextCodec.h"

namespace handoff {

std::string PrintList(const core::ScheduleTable& table) {
    std::string list;
    std::string line;
    for (int row = 1; row <= core::kCarriedRow; ++row) {
        line.clear();
        line += table.Cell(core::kNumberColumn, row);
        line += kItemEnd;
        line += table.Cell(core::kNameColumn, row);
        line += kItemEnd;
        for (int column = core::StartColumn(1); column <= core::kLastColumn; ++column) {
            const std::string& date = table.Cell(column, row);
            if (!date.empty()) {
                line += core::CompactToSlashed(date);
                line += kItemEnd;
            }
        }
        if (line != kSkippedLine) {
            list += line;
            list += kLineEnd;
        }
    }
    return list;
}

void N4Click(const core::ScheduleTable& table, const QString& startDirectory, QWidget* owner) {
    // The list is complete on disk before the viewer is asked to print it.
    core::SaveFileSafely(startDirectory + QString::fromUtf8(kPrintListSuffix), PrintList(table));
    RunViewer(QString::fromUtf8(kPrintRequest), RequestKind::Print, startDirectory, owner);
}

void N5Click(const QString& startDirectory, QWidget* owner) {
    RunViewer(QString::fromUtf8(kHelpRequest), RequestKind::Help, startDirectory, owner);
}

void RunViewer(const QString& requestText, RequestKind kind, const QString& startDirectory, QWidget* /*owner*/) {
    std::string request = core::ToCp1251OrThrow(requestText, QStringLiteral("Запрос к программе просмотра"));
    request += kLineEnd;
    request += kind == RequestKind::Print ? kPrintFlag : kHelpFlag;
    request += kLineEnd;
    // The bare name: the current directory, wherever it is now.
    core::SaveFileSafely(QString::fromUtf8(kRequestFileName), request);

    const QString viewer = FindViewer(QCoreApplication::applicationDirPath(), qEnvironmentVariable("PATH"));
    if (viewer.isEmpty()) {
        throw core::Error(kViewerMissing);
    }
    // Nothing waits for the viewer or reads anything back from it.
    if (!platform::CurrentSeams().startDetached(viewer, startDirectory)) {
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
