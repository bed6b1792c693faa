/*
 * Checks the reusable wait objects that coroutines await for a pause in game time or real time.
 * Asking for a wait takes an object from a free list, and the poll that finds the wait over puts
 * it back. The lists are static and can already hold objects from earlier waits, so size checks
 * compare with the length at the start of the test.
 */
#include "game/framework/helpers/BetterWaitForSeconds.h"
#include "ember/core/Objects.h"
#include "ember/core/Time.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ProbeWaiter : public ember::Behaviour {
    EMBER_TYPE(ProbeWaiter, ember::Behaviour)
public:
    bool done = false;
    // Read inside the coroutine, because the object has to be back in its list by the time the
    // waiting code resumes.
    size_t freeWhenResumed = 0;
    ember::Coroutine CO_Wait(float seconds, bool realtime) {
        if (realtime)
            co_await BetterWaitForSeconds::WaitRealtime(seconds);
        else
            co_await BetterWaitForSeconds::Wait(seconds);
        freeWhenResumed = realtime ? BetterWaitForSeconds::waitForSecondsRealtimePool().size()
                                   : BetterWaitForSeconds::waitForSecondsPool().size();
        done = true;
    }
};

constexpr double kFrame = 1.0 / 60;

} // namespace

EMBER_DEFINE_TYPE(ProbeWaiter)
void ProbeWaiter::Describe(ember::TypeBuilder<ProbeWaiter>&) {}

TEST(BetterWaitForSeconds, AZeroWaitEndsAtTheFirstPollWithItsObjectBackInTheList) {
    testing_support::TestWorld world;
    auto& waiter = ember::GameObject::Create().AddComponent<ProbeWaiter>();
    const size_t free = BetterWaitForSeconds::waitForSecondsPool().size();
    // A negative duration counts as already over. The coroutine runs up to its co_await inside
    // StartCoroutine, so one object is missing from the list before any frame has passed.
    waiter.StartCoroutine(waiter.CO_Wait(-1.f, false));
    EXPECT_EQ(BetterWaitForSeconds::waitForSecondsPool().size(), free - 1);
    world.Step(kFrame);
    EXPECT_TRUE(waiter.done);
    EXPECT_EQ(waiter.freeWhenResumed, free);
}

TEST(BetterWaitForSeconds, ListsGrowToTheMostWaitsAtOnceAndReuseTheLastReturned) {
    const size_t free = BetterWaitForSeconds::waitForSecondsPool().size();
    std::vector<BetterWaitForSeconds::WaitForSeconds*> taken;
    std::set<BetterWaitForSeconds::WaitForSeconds*> distinct;
    // Asking for one more than the list holds forces exactly one new object.
    for (size_t i = 0; i < free + 1; ++i) {
        taken.push_back(BetterWaitForSeconds::Wait(0));
        distinct.insert(taken.back());
    }
    EXPECT_EQ(distinct.size(), free + 1) << "overlapping waits are different objects; one more was created";
    // Each poll finds a zero wait over and returns its object, so the objects go back in the order
    // taken and the last one ends up on top for the next request.
    for (auto* w : taken) EXPECT_FALSE(w->keepWaiting());
    EXPECT_EQ(BetterWaitForSeconds::waitForSecondsPool().size(), free + 1);
    EXPECT_EQ(BetterWaitForSeconds::Wait(100.f), taken.back()) << "the one put back last serves any duration";
}

TEST(BetterWaitForSeconds, GameClockWaitsHoldWhileTimeIsStoppedRealTimeWaitsDoNot) {
    testing_support::TestWorld world;
    auto& game = ember::GameObject::Create().AddComponent<ProbeWaiter>();
    auto& real = ember::GameObject::Create().AddComponent<ProbeWaiter>();
    ember::Time::SetTimeScale(0);
    game.StartCoroutine(game.CO_Wait(0.5f, false));
    real.StartCoroutine(real.CO_Wait(0.5f, true));
    // Forty frames of 1/60 s make about 0.67 s, which is past the 0.5 s wait in real time, while
    // the game clock stands still at scale 0.
    for (int i = 0; i < 40; ++i) world.Step(kFrame);
    EXPECT_FALSE(game.done);
    EXPECT_TRUE(real.done);
    ember::Time::SetTimeScale(1);
    // The game wait needs its full 0.5 s from here, as no game time passed during the first loop.
    for (int i = 0; i < 40; ++i) world.Step(kFrame);
    EXPECT_TRUE(game.done);
}
