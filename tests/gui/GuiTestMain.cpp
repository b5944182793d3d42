// Test main for window tests: the Qt test run prepared, and no mouse button held from one test
// into the next.
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>
#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include "tests/support/QtTestRun.h"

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

// QTest keeps the mouse buttons it pressed for the whole process: a test that stopped between a
// press and its release would hand a held button to every test after it.
class ReleaseHeldButtons : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (QTestPrivate::qtestMouseButtons == Qt::NoButton) {
            return;
        }
        QWidget target;
        target.show();
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
            if (QTestPrivate::qtestMouseButtons.testFlag(button)) {
                QTest::mouseRelease(&target, button);
            }
        }
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
    }
};

}  // namespace

int main(int argc, char** argv) {
    const QTemporaryDir settings;
    testsupport::PrepareQtTestRun(settings);
    previousHandler = qInstallMessageHandler(DropOffscreenNotices);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ReleaseHeldButtons);
    return RUN_ALL_TESTS();
}
