#include "app/StartFiles.h"

#include <QFileInfo>

#include "app/StartTexts.h"
#include "fileio/VisibleText.h"
#include "platform/Seams.h"
#include "window/ScheduleWindow.h"

namespace app {

namespace {

QString Text(const char* utf8) { return QString::fromUtf8(utf8); }

QString Quoted(const QString& name) { return QStringLiteral("«%1»").arg(fileio::WithVisibleEscapes(name)); }

// Why a name that is no plain file is not opened; reading a pipe or a device could block for good.
QString NotAFileReason(const QFileInfo& info) {
    if (!info.exists()) {
        return Text(kNoSuchFile);
    }
    if (info.isDir()) {
        return Text(kFolderNotFile);
    }
    return Text(kNotPlainFile);
}

}  // namespace

void OpenStartFiles(window::ScheduleWindow& window, const QStringList& files) {
    if (files.isEmpty()) {
        return;
    }
    const QString& first = files.front();
    const QFileInfo info(first);
    if (info.isFile()) {
        window.OpenSchedule(first);  // shows its own errors, an unreadable file among them
    } else {
        platform::CurrentSeams().showError(
            &window, Text(kFileNotOpened).arg(fileio::WithVisibleEscapes(first), NotAFileReason(info)));
    }
    if (files.size() > 1) {
        QStringList others;
        for (qsizetype i = 1; i < files.size(); ++i) {
            others << Quoted(files.at(i));
        }
        platform::CurrentSeams().showError(&window, Text(kOtherFilesNotOpened).arg(others.join(Text(kListSeparator))));
    }
}

}  // namespace app
