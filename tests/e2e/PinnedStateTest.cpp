// One fixed run of the game scene as it ships ends in a state pinned here. Replays compare a run with a run of the
// same build, so a compiler, library or flag change that moves every result would pass them unseen; this one fails.
// A change that means to move the state (gameplay, content, what the hash covers) sets kPinned to the state the
// failure prints, in the same commit, and says so in its message.
#include "ember/camera/Screen.h"
#include "ember/core/StateHash.h"
#include "ember/replay/GameState.h"
#include "support/GameScene.h"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr const char* kPinned = "853ef59a8fcfdddc";

class PinnedState : public testing_support::GameSceneFixture {};

// Level 1 from fresh saves at seed 1: the start tapped, the stick pushed forward for three seconds, then right for
// two, then let go for five, so movement, melting, the belt and the HUD all have their say in the state.
TEST_F(PinnedState, AFixedRunEndsInThePinnedState) {
    Tap("Start Button");
    const ember::Vector2 stick(ember::Screen::width() / 2.0f, ember::Screen::height() * 0.2f);
    finger.Press(2, stick);
    Frame();
    finger.Press(2, stick + ember::Vector2(0, 150));
    Frame(3 * 60);
    finger.Press(2, stick + ember::Vector2(150, 0));
    Frame(2 * 60);
    finger.Release(2);
    Frame(5 * 60);
    EXPECT_EQ(ember::StateHash::Hex(ember::GameState::Hash(world)), kPinned)
        << "the run's end state moved; if that is meant, pin the new one here";
}

} // namespace
