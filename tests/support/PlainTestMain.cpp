// Test main for the test programs without a Qt application: the clock fixed, then every test.
#include <gtest/gtest.h>

#include "tests/support/FixedClock.h"

int main(int argc, char** argv) {
    testsupport::FixTheClock();
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
