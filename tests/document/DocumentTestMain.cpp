// Test main for the document's tests: the application object the file watch needs, and the
// second process some tests start (this same program, run with an argument of its own).
#include <string_view>

#include <gtest/gtest.h>
#include <QCoreApplication>

#include "tests/document/DocumentTestSupport.h"
#include "tests/support/FixedClock.h"

int main(int argc, char** argv) {
    if (argc == 3 && std::string_view(argv[1]) == documenttest::kHoldArgument) {
        const QCoreApplication application(argc, argv);
        return documenttest::HoldSchedule(QString::fromLocal8Bit(argv[2]));
    }
    if (argc == 3 && std::string_view(argv[1]) == documenttest::kReadOnlyFolderArgument) {
        return documenttest::OpenInReadOnlyFolder(QString::fromLocal8Bit(argv[2]));
    }
    testsupport::FixTheClock();
    const QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
