/*
 * Collects the header fields first and the target path second, and writes the file only when both
 * were given.
 */
#include "window/T7ExportCommand.h"

#include <optional>

#include <QSettings>
#include <QString>

#include "platform/Seams.h"
#include "report/T7Export.h"
#include "report/T7HeaderDialog.h"

namespace window {

void ExportT7Document(QWidget* parent, const core::ScheduleTable& table) {
    QSettings settings;
    report::T7HeaderDialog header(settings, parent);
    if (!platform::CurrentSeams().runDialog(header)) {
        return;
    }
    const std::optional<QString> path = platform::CurrentSeams().askExportPath(parent);
    // An empty path ends the command quietly, after the header was already accepted.
    if (path) {
        report::ExportT7(table, header.Header(), *path);
    }
}

}  // namespace window
