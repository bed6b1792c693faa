// A scene for the movement controllers: the game manager (with its label and an in-memory store), a scripted
// finger source, the reference screen size and a kinematic body without gravity; the state is set directly.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/physics/Rigidbody.h"
#include "ember/ui/Text.h"
#include "game/flow/GameManager.h"
#include "support/Fields.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

class PlayingScene : public ::testing::Test {
protected:
    void SetUp() override {
        auto& label = ember::GameObject::Create("label").AddComponent<ember::Text>();
        game = &ember::GameObject::Create("game").AddComponent<Orvane::Core::GameManager>();
        testing_support::SetField(*game, "levelText", ember::Ref<ember::Text>(label));
        SetState(Orvane::Core::GameState::Playing);
        body = &ember::GameObject::Create("body");
        auto& rb = body->AddComponent<ember::Rigidbody>();
        rb.SetIsKinematic(true);
        rb.SetUseGravity(false);
    }

    void SetState(Orvane::Core::GameState state) { testing_support::SetField(*game, "gameState", state); }
    // One physics tick per frame.
    void Tick() { world.Step(0.02); }
    ember::Vector3 Position() const { return body->GetComponent<ember::Rigidbody>()->position(); }

    testing_support::TestWorld world;
    ember::ScriptedInput& finger = ember::Input::UseSource<ember::ScriptedInput>();
    Orvane::Core::GameManager* game = nullptr;
    ember::GameObject* body = nullptr;
};
