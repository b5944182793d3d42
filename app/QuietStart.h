#pragma once
// What Qt would say on its own at start, kept from the user: a command-line run prints its own
// answers and nothing else (no «QStandardPaths: XDG_RUNTIME_DIR not set» as root), and a window
// start without a display says so in Russian and ends with status 1 instead of Qt's abort.
namespace app {

inline constexpr int kNoDisplayExitCode = 1;
inline constexpr char kNoDisplayMessage[] =
    "Нет графического дисплея: окно открыть нельзя. Без окна работают --check и --export.\n";

// For a command-line run: Qt's debug, info and warning messages are dropped; a fatal one
// ends the process with `fatalExitCode` and a short Russian message.
void SilenceQtMessages(int fatalExitCode);

// Before the window's application object is made: true when no display can be there (the
// xcb or wayland platform without DISPLAY or WAYLAND_DISPLAY). Any fatal message while the
// object is made (a display that does not answer) also ends with the no-display message.
bool NoDisplayForWindow();
void GuardWindowStart();
// Once the application object stands: Qt's messages go their usual way again.
void EndWindowStartGuard();

}  // namespace app
