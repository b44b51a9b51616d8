#include <gtest/gtest.h>

#include "platform/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests read log lines through sinks; the console stays quiet unless asked for.
    if (!std::getenv("REEF_TEST_LOG")) reef::Log::SetConsole(false);
    return RUN_ALL_TESTS();
}
