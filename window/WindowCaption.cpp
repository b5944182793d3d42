#include "window/WindowCaption.h"

#include <QFileInfo>

#include "document/ScheduleDocument.h"
#include "fileio/VisibleText.h"
#include "window/WindowConstants.h"

namespace window {

Caption CaptionOf(const document::ScheduleDocument& document, bool typing) {
    const QString program = QString::fromUtf8(kCaption);
    const bool modified = document.IsModified() || typing;
    if (document.FilePath().isEmpty()) {
        // The caption the window was made with stays as it is until something changes.
        return {modified ? QString::fromUtf8(kUnsavedCaption).arg(program) : program, modified};
    }
    const QString file = fileio::WithVisibleEscapes(QFileInfo(document.FilePath()).fileName());
    const char* form = document.IsReadOnly() ? kReadOnlyFileCaption : kFileCaption;
    return {QString::fromUtf8(form).arg(program, file), modified};
}

}  // namespace window
