// The game scene's flow objects as content builds them: a level label, the game manager showing it, and a level
// catalogue of `count` empty templates "L0", "L1"... under an inactive holder. Call inside a construction batch.
#pragma once

#include "support/Fields.h"

#include "ember/core/GameObject.h"
#include "ember/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

#include <string>
#include <vector>

struct FlowObjects {
    ember::Ref<ember::Text> label;
    ember::Ref<ember::GameObject> holder;

    static FlowObjects Add(int count, int tutorials) {
        using testing_support::SetField;
        FlowObjects flow;
        auto& label = ember::GameObject::Create("label").AddComponent<ember::Text>();
        flow.label = label;
        SetField(ember::GameObject::Create("game").AddComponent<Orvane::Core::GameManager>(), "levelText",
                 ember::Ref<ember::Text>(label));
        auto& templates = ember::GameObject::Create("templates");
        templates.SetActive(false);
        std::vector<ember::Ref<ember::GameObject>> levels;
        for (int i = 0; i < count; ++i) {
            auto& level = ember::GameObject::Create("L" + std::to_string(i));
            level.transform().SetParent(&templates.transform(), false);
            levels.emplace_back(level);
        }
        flow.holder = ember::GameObject::Create("holder");
        auto& catalogue = ember::GameObject::Create("levels").AddComponent<Orvane::Core::LevelManager>();
        SetField(catalogue, "allLevels", levels);
        SetField(catalogue, "tutorialLevels", tutorials);
        SetField(catalogue, "levelHolder", ember::Ref<ember::Transform>(flow.holder->transform()));
        return flow;
    }
};
