/*
 * Prints a QString in failure reports as quoted UTF-8 text.
 */
#include "tests/gui/GuiTestSupport.h"

void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }
