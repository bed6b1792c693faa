// Haptic pulses are counted by kind while switched on; the global switch silences them; a new world starts on.
#include "ember/services/Haptics.h"
#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace ember {
namespace {

TEST(HapticsTest, PulsesAreCountedAndTheGlobalSwitchSilencesThem) {
    testing_support::TestWorld world;
    EXPECT_TRUE(Haptics::hapticsActive());
    Haptics::LightImpact();
    Haptics::LightImpact();
    Haptics::MediumImpact();
    EXPECT_EQ(Haptics::lightCount(), 2);
    EXPECT_EQ(Haptics::mediumCount(), 1);
    EXPECT_EQ(Haptics::rumbleCount(), 0); // no controller headless

    Haptics::SetHapticsActive(false);
    Haptics::LightImpact();
    Haptics::MediumImpact();
    EXPECT_EQ(Haptics::lightCount(), 2);
    EXPECT_EQ(Haptics::mediumCount(), 1);

    Haptics::SetHapticsActive(true);
    Haptics::MediumImpact();
    EXPECT_EQ(Haptics::mediumCount(), 2);
}

TEST(HapticsTest, EveryRunStartsSwitchedOnWithNoPulses) {
    {
        testing_support::TestWorld first;
        Haptics::SetHapticsActive(false);
    }
    testing_support::TestWorld second;
    EXPECT_TRUE(Haptics::hapticsActive());
    EXPECT_EQ(Haptics::lightCount(), 0);
}

} // namespace
} // namespace ember
