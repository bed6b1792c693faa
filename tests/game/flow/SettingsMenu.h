// A settings menu as content builds it: an Animation with the open and close clips (half a second each) and the
// Settings component, on an object of its own; `unscaledTime` as a menu that must move while the game is paused.
#pragma once

#include "support/Fields.h"

#include "ember/anim/Animation.h"
#include "ember/anim/AnimationClip.h"
#include "ember/core/World.h"
#include "game/flow/Settings.h"

#include <vector>

struct SettingsMenu {
    Settings* settings = nullptr;
    ember::Animation* animation = nullptr;

    static SettingsMenu Add(ember::World& world, bool unscaledTime) {
        using testing_support::SetField;
        std::vector<ember::Ref<ember::AnimationClip>> clips;
        for (const char* name : {Settings::kOpenClip, Settings::kCloseClip}) {
            auto& clip = world.CreateAsset<ember::AnimationClip>(name);
            SetField(clip, "length", 0.5f);
            clips.emplace_back(clip);
        }
        SettingsMenu menu;
        world.BeginConstruction();
        ember::GameObject& object = world.CreateGameObject("Settings");
        menu.animation = &object.AddComponent<ember::Animation>();
        SetField(*menu.animation, "playAutomatically", false);
        SetField(*menu.animation, "unscaledTime", unscaledTime);
        SetField(*menu.animation, "clips", clips);
        menu.settings = &object.AddComponent<Settings>();
        world.EndConstruction();
        return menu;
    }
};
