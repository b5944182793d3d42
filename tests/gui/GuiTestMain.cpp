// Test main for window tests: offscreen unless a platform was chosen, so the build's test
// discovery step also runs without a display.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <QApplication>
#include <QString>

namespace {

QtMessageHandler previousHandler = nullptr;

// The offscreen platform notes every window manager request it cannot serve ("This plugin does
// not support raise()"): hundreds of lines in a test program's output that would bury the report
// of a failing test. Every other message goes on as before.
void DropOffscreenNotices(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support "))) {
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, message);
    } else {
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    previousHandler = qInstallMessageHandler(DropOffscreenNotices);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
