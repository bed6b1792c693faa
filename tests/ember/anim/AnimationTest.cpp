/*
 * Checks clip playback on a simulated world: events reach methods registered by name, and curves
 * pose the animated object and the children their paths name. A test builds a clip by writing its
 * fields, puts it on an object through the fixture, starts it and steps the world by fixed frame
 * times. The probe component on that object records what the events called, and the world's log
 * shows what failed. Clip fields and children are set up before the clip plays, so each expected
 * value follows from the frames stepped so far.
 */
#include "ember/anim/Animation.h"
#include "ember/anim/AnimationClip.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/ui/Image.h"

#include "support/Fields.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace animtest {

// Receives animation events the way game components do: through methods registered by name.
class AnimEventProbe : public ember::Behaviour {
    EMBER_TYPE(AnimEventProbe, ember::Behaviour)
public:
    // One entry per event received, in call order; the tests compare the whole list, so order and
    // repeats both count.
    std::vector<std::string> calls;
    std::string onMark; // what Mark does besides recording: "", "hide", "replay", "throw"

private:
    // The label is recorded before the side effect, so a call that hides, replays or throws still
    // leaves its entry in `calls`.
    void Mark(std::string label) {
        calls.push_back(label);
        if (onMark == "hide") gameObject().SetActive(false);
        if (onMark == "replay") {
            // Cleared before the replay so that it happens once. Left set, the new run would
            // restart itself again at its first event and never reach the second.
            onMark.clear();
            gameObject().GetComponent<ember::Animation>()->Play();
        }
        if (onMark == "throw") throw std::runtime_error("broken receiver");
    }
    void Count(int n) { calls.push_back("count " + std::to_string(n)); }
    void Ping() { calls.push_back("ping"); }
};

} // namespace animtest

EMBER_DEFINE_TYPE(animtest::AnimEventProbe)
void animtest::AnimEventProbe::Describe(ember::TypeBuilder<AnimEventProbe>& type) {
    // These strings are what AnimationEvent::functionName is matched against. The three methods
    // take a string, an int and nothing, which covers the argument kinds the tests use.
    type.Method("Mark", &AnimEventProbe::Mark)
        .Method("Count", &AnimEventProbe::Count)
        .Method("Ping", &AnimEventProbe::Ping);
}

namespace ember {
namespace {

using animtest::AnimEventProbe;
using testing_support::SetField;

// An event for the probe's Mark; the label tells events apart in `calls`, even two at the same
// time.
AnimationEvent Mark(float time, std::string label) {
    AnimationEvent e;
    e.time = time;
    e.functionName = "Mark";
    e.stringParameter = std::move(label);
    return e;
}

// Keys are {time, value} pairs. An empty path animates the player's own object, while "Panel/Icon"
// walks down child names from it.
AnimationCurve Curve(AnimatedProperty property, std::vector<Keyframe> keys, std::string path = "") {
    return AnimationCurve{std::move(path), property, std::move(keys)};
}

class AnimationTest : public ::testing::Test {
protected:
    // Fields are written directly, and events are stored in the order given, so a test can pass
    // them unsorted.
    AnimationClip& Clip(std::string name, float length, bool loop, std::vector<AnimationCurve> curves,
                        std::vector<AnimationEvent> events) {
        AnimationClip& clip = world.CreateAsset<AnimationClip>(std::move(name));
        SetField(clip, "length", length);
        SetField(clip, "loop", loop);
        SetField(clip, "curves", std::move(curves));
        SetField(clip, "events", std::move(events));
        return clip;
    }
    // An object with an event probe and an Animation whose default clip is `clip`, not playing yet.
    Animation& Player(AnimationClip* clip, std::vector<Ref<AnimationClip>> clips = {}) {
        GameObject& go = GameObject::Create("animated");
        probe = &go.AddComponent<AnimEventProbe>();
        // The object is inactive while the Animation is added and filled in, so the component is
        // first enabled at SetActive(true) below, with its clip already set.
        go.SetActive(false);
        Animation& animation = go.AddComponent<Animation>();
        SetField(animation, "clip", Ref<AnimationClip>(clip));
        SetField(animation, "clips", std::move(clips));
        // Turned off so that the test itself picks the moment the run starts, and its frame count
        // begins there.
        SetField(animation, "playAutomatically", false);
        go.SetActive(true);
        return animation;
    }
    void Frames(int n, double seconds) {
        for (int i = 0; i < n; ++i) world.Step(seconds);
    }

    testing_support::TestWorld world;
    // Points at the probe of the object Player made last; a second call replaces it.
    AnimEventProbe* probe = nullptr;
};

TEST_F(AnimationTest, EventsFireOnceEachInTimeOrderAlsoWhenAFramePassesSeveral) {
    // The events are listed out of time order on purpose: c at 0.15 comes before a at 0 and b at
    // 0.1, yet must fire after both.
    AnimationClip& clip = Clip("pop", 1.f, false, {},
                               {Mark(0.15f, "c"), Mark(0.f, "a"), Mark(0.1f, "b"), Mark(0.5f, "d"), Mark(1.f, "end")});
    Animation& animation = Player(&clip);
    animation.Play();
    Frames(1, 0.2); // 0, 0.1 and 0.15 all pass in the first frame
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"a", "b", "c"}));
    // Now at 0.6 s, past d at 0.5 but short of the end.
    Frames(2, 0.2);
    EXPECT_EQ(probe->calls.size(), 4u);
    // Up to 1.1 s, beyond the 1 s length. The event placed exactly at the end must still fire,
    // once, before the clip stops.
    Frames(2, 0.25);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"a", "b", "c", "d", "end"}));
    EXPECT_FALSE(animation.isPlaying());
    Frames(5, 0.25);
    EXPECT_EQ(probe->calls.size(), 5u);
}

TEST_F(AnimationTest, ALoopingClipFiresItsEventsOncePerRound) {
    AnimationClip& clip = Clip("spin", 0.5f, true, {}, {Mark(0.f, "start"), Mark(0.3f, "mid")});
    Animation& animation = Player(&clip);
    animation.Play();
    // Events pass at 0, 0.3, 0.5, 0.8 and 1.0 s; the third "mid" would come at 1.3 s and is not
    // reached.
    Frames(6, 0.2); // 1.2 s: rounds begin at 0, 0.5 and 1.0
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"start", "mid", "start", "mid", "start"}));
    EXPECT_TRUE(animation.isPlaying());
}

TEST_F(AnimationTest, EventArgumentsFollowTheMethodsKind) {
    AnimationEvent count;
    count.time = 0.1f;
    count.functionName = "Count";
    count.intParameter = 7;
    AnimationEvent ping;
    ping.time = 0.2f;
    ping.functionName = "Ping";
    AnimationEvent nobody;
    nobody.time = 0.2f;
    nobody.functionName = "NoSuchMethod";
    // Two events share 0.2 s. The one that names no method costs a single error in the log and
    // does not keep "ping" from arriving.
    AnimationClip& clip = Clip("args", 0.3f, false, {}, {count, ping, nobody});
    Player(&clip).Play();
    Frames(3, 0.1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"count 7", "ping"}));
    const auto errors = world.log.OfType(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find("NoSuchMethod"), std::string::npos);
}

TEST_F(AnimationTest, AnEventThatHidesOrReplaysItsObjectEndsTheOldRun) {
    // Both events are due in the same frame, so whatever the first one does takes effect while the
    // second is still waiting.
    AnimationClip& clip = Clip("text", 1.f, false, {}, {Mark(0.5f, "first"), Mark(0.5f, "second")});
    Animation& animation = Player(&clip);
    probe->onMark = "hide";
    animation.Play();
    Frames(6, 0.1);
    // Hiding the object ends the run at once: "second" is dropped although its time had come, and
    // the sixth frame adds nothing.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"first"}));
    EXPECT_FALSE(animation.isPlaying());

    probe->calls.clear();
    probe->onMark = "replay";
    animation.gameObject().SetActive(true);
    animation.Play();
    // Five frames bring the old run to 0.5 s, where "first" replays the clip and the old "second"
    // is lost. Five more bring the new run to its own 0.5 s; the last frame is slack.
    Frames(11, 0.1); // the replay starts over at 0.5 s; its own run fires both events
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"first", "first", "second"}));
}

TEST_F(AnimationTest, AFailingReceiverIsLoggedAndTheClipGoesOn) {
    AnimationClip& clip = Clip("bad", 0.4f, false, {}, {Mark(0.1f, "x"), Mark(0.2f, "y")});
    Animation& animation = Player(&clip);
    probe->onMark = "throw";
    animation.Play();
    Frames(4, 0.1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"x", "y"}));
    // One entry per throw: the exception from "x" neither stops the clip nor keeps "y" from being
    // called 0.1 s later.
    EXPECT_EQ(world.log.OfType(LogType::Exception).size(), 2u);
}

TEST_F(AnimationTest, CurvesPoseTheObjectItsChildrenAndTheirGraphics) {
    // Each curve changes one component, and curves for the same object add up to one pose. Between
    // keys the checked values run linearly: position 0 to 10 over 1 s gives 2.5 at 0.25 s.
    AnimationClip& clip = Clip(
        "open", 1.f, false,
        {Curve(AnimatedProperty::PositionX, {{0, 0}, {1, 10}}), Curve(AnimatedProperty::ScaleY, {{0, 1}, {1, 3}}),
         Curve(AnimatedProperty::RotationY, {{0, 0}, {1, 90}}), Curve(AnimatedProperty::RotationX, {{0, 0}, {1, 0}}),
         Curve(AnimatedProperty::Alpha, {{0, 1}, {1, 0}}, "Panel/Icon"),
         Curve(AnimatedProperty::ColorR, {{0, 0}, {1, 1}}, "Panel/Icon"),
         Curve(AnimatedProperty::Active, {{0, 1}, {0.5f, 0}}, "Panel")},
        {});
    Animation& animation = Player(&clip);
    GameObject& panel = GameObject::Create("Panel");
    panel.transform().SetParent(&animation.transform(), false);
    GameObject& icon = GameObject::Create("Icon");
    icon.transform().SetParent(&panel.transform(), false);
    Image& image = icon.AddComponent<Image>();
    animation.Play();
    Frames(1, 0.25);
    EXPECT_NEAR(animation.transform().localPosition().x, 2.5f, 1e-5f);
    EXPECT_NEAR(animation.transform().localScale().y, 1.5f, 1e-5f);
    EXPECT_NEAR(animation.transform().localEulerAngles().y, 22.5f, 1e-3f);
    EXPECT_NEAR(image.color().a, 0.75f, 1e-5f);
    EXPECT_NEAR(image.color().r, 0.25f, 1e-5f);
    // The Active curve goes from 1 at 0 s to 0 at 0.5 s; a quarter second in, the panel is still
    // on.
    EXPECT_TRUE(panel.activeSelf());
    // At 1 s every curve is at or past its last key, and position holds that key's value exactly.
    // The icon's alpha reaches 0 even though its panel was switched off halfway, so curves go on
    // writing to children of an inactive object.
    Frames(3, 0.25);
    EXPECT_EQ(animation.transform().localPosition().x, 10.f);
    EXPECT_NEAR(animation.transform().localEulerAngles().y, 90.f, 1e-3f);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(image.color().a, 0.f);
}

// A crowd playing one clip in step is posed from one worked-out rotation; an object turned about another axis, or
// at another time of the clip, still gets its own.
TEST_F(AnimationTest, ObjectsPlayingAClipInStepKeepTheirOwnUnanimatedTurns) {
    AnimationClip& clip = Clip("swing", 1.f, true, {Curve(AnimatedProperty::RotationX, {{0, 0}, {1, 40}}, "Leg")}, {});
    // Makes a separate player with its own "Leg" child, all sharing one clip. The child is
    // attached before Play, since the curve finds it by name.
    const auto leggedPlayer = [&] {
        Animation& animation = Player(&clip);
        GameObject& leg = GameObject::Create("Leg");
        leg.transform().SetParent(&animation.transform(), false);
        return std::pair{&animation, &leg.transform()};
    };
    const auto [first, firstLeg] = leggedPlayer();
    const auto [turned, turnedLeg] = leggedPlayer();
    const auto [late, lateLeg] = leggedPlayer();
    // A turn about Y, which the clip does not animate; posing X must leave it in place.
    turnedLeg->SetLocalEulerAngles({0, 30, 0});
    first->Play();
    turned->Play();
    Frames(1, 0.25);
    late->Play();
    // The first two players are now at 0.75 s, where X is 0.75 * 40 = 30 degrees. The late one
    // started 0.25 s after them and is at 0.5 s, so 20.
    Frames(2, 0.25);
    const struct {
        Transform* leg;
        Vector3 euler;
    } cases[] = {{firstLeg, {30, 0, 0}}, {turnedLeg, {30, 30, 0}}, {lateLeg, {20, 0, 0}}};
    for (const auto& c : cases) {
        const Vector3 euler = c.leg->localEulerAngles();
        EXPECT_NEAR(euler.x, c.euler.x, 1e-3f);
        EXPECT_NEAR(euler.y, c.euler.y, 1e-3f);
        EXPECT_NEAR(euler.z, c.euler.z, 1e-3f);
    }
}

TEST_F(AnimationTest, PlayByNameAndTheDefaultClip) {
    AnimationClip& open =
        Clip("Settings_anim", 0.5f, false, {Curve(AnimatedProperty::PositionY, {{0, 0}, {0.5f, 1}})}, {});
    AnimationClip& close =
        Clip("Settings_anim_close", 0.5f, false, {Curve(AnimatedProperty::PositionY, {{0, 1}, {0.5f, 0}})}, {});
    // `open` is the default clip and `close` is only in the list; Play with a name has to find it
    // there, and the later Play() without one goes back to the default.
    Animation& animation = Player(&open, {Ref<AnimationClip>(close)});
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_TRUE(animation.Play("Settings_anim_close"));
    EXPECT_TRUE(animation.IsPlaying("Settings_anim_close"));
    // Five frames of 0.1 s reach the 0.5 s length, so the clip stops and leaves Y on its last key,
    // 0.
    Frames(5, 0.1);
    EXPECT_FALSE(animation.isPlaying());
    EXPECT_EQ(animation.transform().localPosition().y, 0.f);
    EXPECT_TRUE(animation.Play());
    EXPECT_TRUE(animation.IsPlaying("Settings_anim"));
    EXPECT_FALSE(animation.Play("Missing"));
    EXPECT_TRUE(animation.isPlaying()); // a failed Play leaves the running clip alone
    // The one error comes from Play("Missing").
    EXPECT_EQ(world.log.OfType(LogType::Error).size(), 1u);
    // Deactivating the object ends the run, just as an event that hides it does.
    animation.gameObject().SetActive(false);
    EXPECT_FALSE(animation.isPlaying());
}

TEST_F(AnimationTest, TheDefaultClipPlaysByItselfWhenEnabled) {
    AnimationClip& clip = Clip("idle", 1.f, true, {}, {Mark(0.f, "start")});
    GameObject& go = GameObject::Create("auto");
    probe = &go.AddComponent<AnimEventProbe>();
    go.SetActive(false);
    Animation& animation = go.AddComponent<Animation>();
    SetField(animation, "clip", Ref<AnimationClip>(clip));
    // Nothing calls Play here and playAutomatically keeps its default; becoming active with the
    // clip already set is what starts it.
    go.SetActive(true);
    EXPECT_TRUE(animation.isPlaying());
    Frames(1, 0.1);
    EXPECT_EQ(probe->calls, (std::vector<std::string>{"start"}));
}

} // namespace
} // namespace ember
