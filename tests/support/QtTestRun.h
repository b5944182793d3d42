#pragma once
// What every test program with a Qt application sets up before its first test: the offscreen
// platform unless one was chosen (a QApplication without a display aborts, and the build's test
// discovery runs without one), user settings in a folder of the run's own instead of the user's,
// and the clock fixed.
#include <QByteArray>
#include <QTemporaryDir>

#include "tests/support/FixedClock.h"

namespace testsupport {

// Call before the application object is made; `settings` must outlive the run.
inline void PrepareQtTestRun(const QTemporaryDir& settings) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    FixTheClock();
}

}  // namespace testsupport
