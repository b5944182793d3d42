#pragma once
// The name a schedule is saved under: one typed without an extension gets ".grf", so the open
// dialog's filter finds it again.
#include <QString>

namespace platform {

QString WithScheduleSuffix(const QString& name);

}  // namespace platform
