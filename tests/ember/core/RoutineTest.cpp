// Timed routines: waits on the game clock and on real time under every time scale, end-of-frame waits, custom
// wait conditions polled once per frame, and stopping.

#include "ember/core/Objects.h"
#include "ember/core/RoutineFrames.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace ember {
namespace {

// At this step 0.5 s is thirty frames and 0.1 s is six, which the expected frame numbers below
// rely on.
constexpr double kFrame = 1.0 / 60;

// A behaviour that runs routines handed to it by the test.
class ProbeRunner : public Behaviour {
    EMBER_TYPE(ProbeRunner, Behaviour)
public:
    std::function<void(ProbeRunner&)> onUpdate;
    std::vector<std::string> events;

protected:
    void Update() override {
        // The function is taken out before it is called, so it runs in one Update only, and one
        // that sets onUpdate again from inside is not overwritten.
        if (onUpdate) std::exchange(onUpdate, nullptr)(*this);
    }
    void OnGUI() override { events.push_back("OnGUI " + std::to_string(Time::frameCount())); }
};
EMBER_DEFINE_TYPE(ProbeRunner)
void ProbeRunner::Describe(TypeBuilder<ProbeRunner>&) {}

class CountedCondition final : public CustomYieldInstruction {
public:
    explicit CountedCondition(int pollsUntilDone) : pollsUntilDone_(pollsUntilDone) {}
    // With pollsUntilDone 3 the polls give 1 < 3 and 2 < 3, so wait, then 3 < 3 is false and the
    // wait is over.
    bool keepWaiting() override { return ++polls < pollsUntilDone_; }
    int polls = 0;

private:
    int pollsUntilDone_;
};

// The routine keeps a reference to resumedAt, so the caller's variable must outlive it. Frames
// count from 1, so 0 means it has not resumed.
Coroutine CO_WaitGame(float seconds, uint64_t& resumedAt) {
    co_await WaitForSeconds{seconds};
    resumedAt = Time::frameCount();
}

Coroutine CO_WaitReal(float seconds, uint64_t& resumedAt) {
    co_await WaitForSecondsRealtime{seconds};
    resumedAt = Time::frameCount();
}

class RoutineTest : public ::testing::Test {
protected:
    void StepFrames(int frames) {
        for (int i = 0; i < frames; ++i) world.Step(kFrame);
    }
    testing_support::TestWorld world;
    // Declared after world because members are built in order, and the runner needs a world to be
    // created in.
    ProbeRunner& runner = GameObject::Create("Runner").AddComponent<ProbeRunner>();
};

TEST_F(RoutineTest, SecondsWaitOnTheScaledClockAndRealtimeWaitsDoNot) {
    constexpr uint64_t kNever = 0;
    struct Case {
        float timeScale;
        uint64_t gameFrame; // frame in which a 0.5 s game-clock wait resumes
        uint64_t realFrame; // and a 0.5 s real-time wait
    };
    // Half a second of game time takes 0.5 / timeScale real seconds: 60 frames at scale 0.5, 15 at
    // scale 2, and no end at scale 0. The real-time wait takes 30 frames in every case.
    for (const Case c : {Case{1, 30, 30}, Case{0.5f, 60, 30}, Case{2, 15, 30}, Case{0, kNever, 30}}) {
        SCOPED_TRACE(c.timeScale);
        // A new world for each case starts the frame count again, so the expected frames need no
        // offset.
        ember::World caseWorld;
        auto& probe = GameObject::Create("Waiter").AddComponent<ProbeRunner>();
        Time::SetTimeScale(c.timeScale);
        uint64_t game = kNever, real = kNever;
        probe.StartCoroutine(CO_WaitGame(0.5f, game));
        probe.StartCoroutine(CO_WaitReal(0.5f, real));
        // Ninety frames go well past the longest expected wait of 60, so a value still at 0 means
        // the wait did not end.
        for (int i = 0; i < 90; ++i) caseWorld.Step(kFrame);
        EXPECT_EQ(game, c.gameFrame);
        EXPECT_EQ(real, c.realFrame);
    }
}

TEST_F(RoutineTest, AWaitStartedMidGameResumesAfterItsOwnSpanEvenAcrossAPause) {
    StepFrames(10);
    uint64_t short1 = 0, paused = 0;
    runner.StartCoroutine(CO_WaitGame(0.1f, short1));
    StepFrames(6);
    EXPECT_EQ(short1, 16u) << "0.1 s is six frames at 60 per second";

    runner.StartCoroutine(CO_WaitGame(0.25f, paused));
    StepFrames(5);
    Time::SetTimeScale(0);
    StepFrames(100);
    EXPECT_EQ(paused, 0u);
    Time::SetTimeScale(1);
    StepFrames(10);
    // The wait starts at frame 16 and runs five frames to 21. The pause lasts until 121, and the
    // ten frames still owed end at 131.
    EXPECT_EQ(paused, 131u) << "the ten frames left of fifteen";
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterTheGUIPassOfTheSameFrame) {
    runner.onUpdate = [](ProbeRunner& r) {
        // The runner comes in as a parameter, which the routine's frame keeps. A capture would
        // live in the lambda object, and that is gone before the routine resumes.
        r.StartCoroutine([](ProbeRunner& self) -> Coroutine {
            for (int i = 0; i < 2; ++i) {
                co_await WaitForEndOfFrame{};
                self.events.push_back("endOfFrame " + std::to_string(Time::frameCount()));
            }
        }(r));
    };
    StepFrames(3);
    // Started in frame 1's Update, the first wait ends in that same frame, after OnGUI. The loop
    // has two rounds, so frame 3 shows OnGUI alone.
    EXPECT_EQ(runner.events,
              (std::vector<std::string>{"OnGUI 1", "endOfFrame 1", "OnGUI 2", "endOfFrame 2", "OnGUI 3"}));
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, CustomConditionIsPolledOncePerFrameAndNeverAfterItIsMet) {
    CountedCondition condition(3);
    uint64_t resumedAt = 0;
    runner.StartCoroutine([](CountedCondition& c, uint64_t& at) -> Coroutine {
        co_await c;
        at = Time::frameCount();
        // These two waits keep the routine alive after the condition is met, so that a stray extra
        // poll would show in the count.
        co_await NextFrame{};
        co_await NextFrame{};
    }(condition, resumedAt));
    EXPECT_EQ(condition.polls, 0) << "the first poll belongs to the next frame";
    for (int frame = 1; frame <= 3; ++frame) {
        world.Step(kFrame);
        EXPECT_EQ(condition.polls, frame);
    }
    EXPECT_EQ(resumedAt, 3u);
    StepFrames(5);
    EXPECT_EQ(condition.polls, 3);
    EXPECT_EQ(world.RoutineCount(), 0u);
}

TEST_F(RoutineTest, AThrowingConditionIsLoggedOnceAndEndsItsRoutine) {
    struct Broken final : CustomYieldInstruction {
        bool keepWaiting() override { throw std::runtime_error("sensor lost"); }
    } broken;
    bool resumed = false;
    runner.StartCoroutine([](Broken& c, bool& done) -> Coroutine {
        co_await c;
        done = true;
    }(broken, resumed));
    // The condition would throw at each poll, so one logged exception over three frames shows that
    // the first throw ended the routine.
    StepFrames(3);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(world.RoutineCount(), 0u);
    const auto exceptions = world.log.OfType(LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    EXPECT_EQ(exceptions[0].message, "runtime_error: sensor lost");
    EXPECT_EQ(exceptions[0].stackTrace, "at ProbeRunner.routine wait() on Runner");
}

TEST_F(RoutineTest, StartRunsTheFirstStepAtOnceAndStopsEndARoutine) {
    int steps = 0;
    // Counts before it waits, so starting it already gives 1 and each frame adds one more: 3 after
    // two frames.
    auto counter = [](int& n) -> Coroutine {
        for (;;) {
            ++n;
            co_await NextFrame{};
        }
    };
    const CoroutineHandle handle = runner.StartCoroutine(counter(steps));
    EXPECT_TRUE(handle);
    EXPECT_EQ(steps, 1);
    StepFrames(2);
    EXPECT_EQ(steps, 3);
    runner.StopCoroutine(handle);
    runner.StopCoroutine(handle); // harmless once ended
    StepFrames(2);
    EXPECT_EQ(steps, 3);

    int others = 0;
    runner.StartCoroutine(counter(others));
    runner.StartCoroutine(counter(others));
    EXPECT_EQ(world.RoutineCount(), 2u);
    runner.StopAllCoroutines();
    StepFrames(1);
    // Each of the two routines ran its first step when started, and the Step after the stop added
    // nothing.
    EXPECT_EQ(others, 2);
    EXPECT_EQ(world.RoutineCount(), 0u);

    // A routine that stops itself and one that starts another from inside.
    CoroutineHandle self;
    int after = 0;
    self = runner.StartCoroutine([](ProbeRunner& r, CoroutineHandle& me, int& n, auto& inner) -> Coroutine {
        // This wait is needed: self is assigned only when StartCoroutine returns, so the handle is
        // not yet filled during the first step.
        co_await NextFrame{};
        r.StartCoroutine(inner(n));
        // Stopping itself does not cut the running step short. The routine goes on to its next
        // wait and is not resumed, so the 100 is never added.
        r.StopCoroutine(me);
        co_await NextFrame{};
        n += 100;
    }(runner, self, after, counter));
    StepFrames(3);
    // The inner routine starts in frame 1 and counts 1, then frames 2 and 3 bring it to 3.
    EXPECT_EQ(after, 3) << "the inner routine ran its first step at once and then each frame";
    EXPECT_EQ(world.RoutineCount(), 1u);
    EXPECT_TRUE(world.log.entries.empty());
}

Coroutine CO_Frames(int frames) {
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
}

TEST_F(RoutineTest, AnEndedRoutinesFrameServesTheNextRoutineInsteadOfTheHeap) {
    runner.StartCoroutine(CO_Frames(1));
    StepFrames(2);
    const size_t kept = RoutineFrames::FreeCount();
    ASSERT_GE(kept, 1u) << "the ended routine's frame was kept";
    // The same coroutine as before, so its frame has the same size and can take the kept one.
    const CoroutineHandle again = runner.StartCoroutine(CO_Frames(3));
    EXPECT_EQ(RoutineFrames::FreeCount(), kept - 1) << "and taken again";
    runner.StopCoroutine(again);
    StepFrames(1);
    EXPECT_EQ(RoutineFrames::FreeCount(), kept) << "a stopped routine gives its frame back too";
}

} // namespace
} // namespace ember
