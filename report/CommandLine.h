#pragma once
// The program's command line, which runs without a window:
//   vacation-planner --check FILE.grf [--norm DAYS]
//   vacation-planner --export FILE.grf OUT.pdf|OUT.xlsx [--year Y] [--organization TEXT]
//                    [--department TEXT] [--norm DAYS]
// main() asks IsCommandLineRun before it makes the application; for a command-line run it calls
// UseOffscreenPlatformWithoutDisplay, makes a QGuiApplication and returns RunCommandLine's status.
#include <iosfwd>

#include <QStringList>

namespace report {

inline constexpr int kExitNoConflict = 0;  // also: a document was written
inline constexpr int kExitConflicts = 1;
inline constexpr int kExitFailure = 2;     // a file that cannot be read or written, a bad option

// Whether the arguments (the program's name first) ask for --check or --export.
bool IsCommandLineRun(const QStringList& arguments);

// Without DISPLAY and WAYLAND_DISPLAY, and no platform chosen, picks Qt's offscreen platform.
// Call before the application object is made.
void UseOffscreenPlatformWithoutDisplay();

// Runs --check or --export; reports go to `out`, errors to `err`, both UTF-8.
int RunCommandLine(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace report
