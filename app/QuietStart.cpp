/*
 * Swaps Qt's process-wide message handler, one at a time: each install replaces the last, and a
 * null one restores Qt's default. Both handlers drop non-fatal messages and end the process on a
 * fatal one.
 */
#include "app/QuietStart.h"

#include <cstdio>
#include <cstdlib>

#include <QByteArray>
#include <QtGlobal>

namespace app {

namespace {

int fatalExitCode = 2;

void Write(const char* text) {
    std::fputs(text, stderr);
    std::fflush(stderr);
}

void QuietHandler(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) {
        // _Exit runs no destructors and may leave stdio buffers unwritten, so Write flushes first.
        Write("Внутренняя ошибка Qt: работа прервана\n");
        std::_Exit(fatalExitCode);
    }
}

void WindowStartHandler(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type == QtFatalMsg) {
        Write(kNoDisplayMessage);
        std::_Exit(kNoDisplayExitCode);
    }
}

}  // namespace

void SilenceQtMessages(int exitCode) {
    // Set before the install, so the handler never sees the old code.
    fatalExitCode = exitCode;
    qInstallMessageHandler(QuietHandler);
}

bool NoDisplayForWindow() {
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    const bool needsDisplay = platform.isEmpty() || platform.startsWith("xcb") || platform.startsWith("wayland");
    // With QT_QPA_PLATFORM=offscreen this is false even when both display variables are empty.
    return needsDisplay && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

void GuardWindowStart() { qInstallMessageHandler(WindowStartHandler); }

void EndWindowStartGuard() { qInstallMessageHandler(nullptr); }

}  // namespace app
