/*
 * Checks that the resolution can be changed, that a zero width is refused, and that a World made
 * after the first is destroyed starts over at 1080 x 1920.
 */
#include "ember/core/World.h"
#include "ember/input/Screen.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Screen, StartsAtTheReferenceResolutionPerWorld) {
    {
        ember::World world;
        EXPECT_EQ(ember::Screen::width(), 1080);
        EXPECT_EQ(ember::Screen::height(), 1920);
        ember::Screen::SetResolution(720, 1280);
        EXPECT_EQ(ember::Screen::width(), 720);
        EXPECT_THROW(ember::Screen::SetResolution(0, 1280), std::invalid_argument);
    }
    ember::World next;
    EXPECT_EQ(ember::Screen::width(), 1080);
}
