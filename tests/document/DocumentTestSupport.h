#pragma once
// Schedules on disk and the changes a window makes, for the document's tests: files written in
// Windows-1251 as the program writes them, and a bar moved or a date typed as the handlers do it.
#include <string>
#include <utility>
#include <vector>

#include <QString>

#include "tests/support/ScheduleLine.h"
#include "tests/support/TestFiles.h"

namespace document {
class ScheduleDocument;
}  // namespace document

namespace documenttest {

using testsupport::Period;
using testsupport::ScheduleLine;
// Lines in Windows-1251, each ended by CR LF.
std::string ScheduleBytes(const std::vector<std::string>& utf8Lines);
using testsupport::Cp1251;
using testsupport::FileBytes;
using testsupport::WriteBytes;

// One mouse move of a drag of the bar row `row` chose, left at `left`, as the window hands it over:
// with the start edit showing the chosen period's start. The button stays held.
void MoveBar(document::ScheduleDocument& document, int row, int left);
// A whole drag: bar `period` pressed, moved to `left`, released.
void DragBar(document::ScheduleDocument& document, int row, int period, int left);
// A start date typed into row `row` with period `period` chosen, and the edit left.
void TypeStart(document::ScheduleDocument& document, int row, int period, const std::string& typed);
// The days of row `row` as its total shows them.
int Total(const document::ScheduleDocument& document, int row);

// The second process of the tests that need one: the test program run with one of these.
inline constexpr char kHoldArgument[] = "--hold-schedule";               // PATH: open it, say "ready", wait for EOF
inline constexpr char kReadOnlyFolderArgument[] = "--read-only-folder";  // FOLDER: open a schedule on a read-only mount
int HoldSchedule(const QString& path);
int OpenInReadOnlyFolder(const QString& folder);

}  // namespace documenttest
