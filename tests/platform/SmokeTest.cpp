/*
 * Runs three engine frames and checks that the clock counted them.
 */
#include <gtest/gtest.h>
#include "platform/Engine.h"
TEST(Smoke, Frames) { reef::Engine e; e.RunFrames(3); EXPECT_EQ(e.clock().frameCount, 3); }
