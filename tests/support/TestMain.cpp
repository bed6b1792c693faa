// The suite's entry point: GoogleTest's, with every test held to leaving the process as it found it.
#include "support/ProcessStateCheck.h"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new testing_support::ProcessStateCheck);
    return RUN_ALL_TESTS();
}
