#include "platform/ScheduleFileName.h"

#include <QFileInfo>

namespace platform {

namespace {
const char* const kScheduleSuffix = ".grf";
}

QString WithScheduleSuffix(const QString& name) {
    // Only the last part of the path counts: "Отдел 2027" in a folder "a.b" still has none.
    if (name.isEmpty() || !QFileInfo(name).suffix().isEmpty()) {
        return name;
    }
    if (name.endsWith(u'.')) {
        return name.chopped(1) + QLatin1String(kScheduleSuffix);
    }
    return name + QLatin1String(kScheduleSuffix);
}

}  // namespace platform
