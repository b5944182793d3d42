#pragma once
// The one escaping of outside text (core::WithVisibleEscapes) for Qt's strings: every file name,
// option value or lock field the program prints or shows goes through here.
#include <QString>

namespace fileio {

QString WithVisibleEscapes(const QString& text);

}  // namespace fileio
