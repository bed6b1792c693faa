/*
 * Builds a playable scene from plain objects, wiring the managers by field name instead of reading
 * a content tree. Registration hands the builder to the scene manager under a name, and running
 * the builder creates the label first, then the templates and the holder, because the managers'
 * fields refer to them.
 */
#include "app/BuiltinGameScene.h"

#include "ember/core/Objects.h"
#include "ember/core/SceneManager.h"
#include "ember/ui/Canvas.h"
#include "ember/ui/Text.h"
#include "game/flow/AnalyticsInit.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

#include <string>
#include <vector>

namespace meltfire {

namespace {

// Finds the field through the object's type description and writes to its address. The cast is
// unchecked, so T must be exactly the field's declared type, and the name must exist because the
// lookup result is used directly. A literal 1, for instance, writes an int.
template <class T>
void Set(ember::Object& object, const char* field, T value) {
    *static_cast<T*>(object.GetType().FindField(field)->access(&object)) = std::move(value);
}

void BuildGameScene() {
    auto& canvas = ember::GameObject::Create("Canvas");
    canvas.AddComponent<ember::Canvas>();
    auto& label = ember::GameObject::Create("LevelText");
    label.transform().SetParent(&canvas.transform(), false);
    auto& text = label.AddComponent<ember::Text>();

    auto& game = ember::GameObject::Create("GameManager");
    Set(game.AddComponent<Orvane::Core::GameManager>(), "levelText", ember::Ref<ember::Text>(text));
    game.AddComponent<AnalyticsInit>();

    // Level templates sit inactive under one parent, so they neither run nor show.
    auto& templates = ember::GameObject::Create("LevelTemplates");
    templates.SetActive(false);
    std::vector<ember::Ref<ember::GameObject>> levels;
    // Names run from Level1 to Level3, and the list keeps that order.
    for (int i = 1; i <= 3; ++i) {
        auto& level = ember::GameObject::Create("Level" + std::to_string(i));
        level.transform().SetParent(&templates.transform(), false);
        levels.emplace_back(level);
    }
    auto& holder = ember::GameObject::Create("LevelHolder");
    auto& catalogue = ember::GameObject::Create("LevelManager").AddComponent<Orvane::Core::LevelManager>();
    Set(catalogue, "allLevels", levels);
    Set(catalogue, "tutorialLevels", 1);
    Set(catalogue, "levelHolder", ember::Ref<ember::Transform>(holder.transform()));
}

} // namespace

// Only the function is passed on, so no object is created here. The name is the one main loads at
// the start.
void RegisterBuiltinGameScene() { ember::SceneManager::RegisterScene("Game", BuildGameScene); }

} // namespace meltfire
