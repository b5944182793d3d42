// Test main for the report tests: the Qt test run prepared (offscreen, so that the PDF and the
// dialogs work without a display, also in the build's test discovery step).
#include <gtest/gtest.h>
#include <QApplication>
#include <QTemporaryDir>

#include "tests/support/QtTestRun.h"

int main(int argc, char** argv) {
    const QTemporaryDir settings;
    testsupport::PrepareQtTestRun(settings);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
