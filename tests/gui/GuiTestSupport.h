#pragma once
// Small helpers shared by the window tests.
#include <ostream>
#include <string>

#include <QString>

#include "tests/support/TestFiles.h"

// Readable failure output for texts.
void PrintTo(const QString& text, std::ostream* out);

using testsupport::Cp1251;
using testsupport::FileBytes;
