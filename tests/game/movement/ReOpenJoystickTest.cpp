/*
 * Checks that the event for a new level brings back a hidden joystick in its rest state. The
 * stick, its background and its handle are built in one construction bracket, so the references
 * are set before anything wakes. Each round then upsets the direction and the handle, hides the
 * object and raises the event.
 */
#include "game/movement/ReOpenJoystick.h"
#include "ember/core/GameObject.h"
#include "ember/core/Objects.h"
#include "ember/core/World.h"
#include "ember/ui/Joystick.h"
#include "ember/ui/RectTransform.h"
#include "game/framework/events/EventManager.h"
#include "support/Fields.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

using testing_support::SetField;

TEST(ReOpenJoystick, EveryNewLevelShowsTheStickAgainCentredAndAtRest) {
    testing_support::TestWorld world;
    world.BeginConstruction();
    auto& stickObject = ember::GameObject::Create("joystick");
    auto& background = ember::GameObject::Create("background").AddComponent<ember::RectTransform>();
    background.transform().SetParent(&stickObject.transform());
    auto& handle = ember::GameObject::Create("handle").AddComponent<ember::RectTransform>();
    handle.transform().SetParent(&background.transform());
    auto& stick = stickObject.AddComponent<ember::Joystick>();
    SetField(stick, "background", ember::Ref<ember::RectTransform>(background));
    SetField(stick, "handle", ember::Ref<ember::RectTransform>(handle));
    stickObject.AddComponent<ReOpenJoystick>();
    world.EndConstruction();

    // The object is inactive when the event comes, so the listener has to stay subscribed while
    // hidden. The second round shows that it does so after having been switched off and on once.
    for (int level = 0; level < 2; ++level) {
        SetField(stick, "direction", ember::Vector2(0.6f, 0.8f));
        handle.SetAnchoredPosition({30, 40});
        stickObject.SetActive(false);
        Orvane::Core::EventManager::CreateNextLevel();
        EXPECT_TRUE(stickObject.activeSelf());
        EXPECT_EQ(stick.Direction(), ember::Vector2(0, 0));
        EXPECT_EQ(handle.anchoredPosition(), ember::Vector2(0, 0));
        EXPECT_FALSE(stick.backgroundVisible());
    }
}
