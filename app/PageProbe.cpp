// What the page can ask the running game, for its test and for anyone at the browser's console:
//   JSON.parse(UTF8ToString(Module._meltfire_state()))
// gives the game clock, the saved level, where the level stands, the fingers on the screen this frame (pixels, y
// up), whether an on-screen joystick is up, the buttons on screen (pixels, y up), every object's world position and
// the render scale the world is drawn at.
// The page only reads; it changes nothing.
#ifdef __EMSCRIPTEN__

#include "app/WindowedRun.h"
#include "ember/core/GameObject.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/ui/Button.h"
#include "ember/ui/Joystick.h"
#include "ember/ui/RectTransform.h"
#include "game/flow/GameManager.h"
#include "game/flow/SaveLoadManager.h"

#include <emscripten.h>
#include <nlohmann/json.hpp>

#include <string>

namespace {

void Describe(const ember::Transform& transform, nlohmann::json& objects) {
    const ember::GameObject& object = transform.gameObject();
    const ember::Vector3 p = transform.position();
    objects.push_back({{"name", object.name()}, {"active", object.activeInHierarchy()}, {"position", {p.x, p.y, p.z}}});
    for (int i = 0; i < transform.childCount(); ++i) Describe(transform.GetChild(i), objects);
}

std::string StateName(Orvane::Core::GameState state) {
    for (const auto& entry : ember::EnumNames<Orvane::Core::GameState>::names)
        if (entry.value == state) return entry.name;
    return "?";
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* meltfire_state() {
    static std::string text;
    nlohmann::json state = {{"time", ember::Time::time()},
                            {"savedLevel", Orvane::Core::SaveLoadManager::GetLevel()},
                            {"gameState", nullptr},
                            {"touches", nlohmann::json::array()},
                            {"joystick", false},
                            {"buttons", nlohmann::json::array()},
                            {"objects", nlohmann::json::array()},
                            {"renderScale", RenderScaleInUse()}};
    if (ember::World* world = ember::World::CurrentOrNull()) {
        for (const ember::Touch& touch : ember::Input::touches())
            state["touches"].push_back(
                {{"finger", touch.fingerId}, {"position", {touch.position.x, touch.position.y}}});
        state["joystick"] = world->FindObjectOfType<ember::Joystick>() != nullptr;
        // Looked up here rather than through the manager's own access, which would cache what it finds.
        if (const auto* manager = world->FindObjectOfType<Orvane::Core::GameManager>())
            state["gameState"] = StateName(manager->GameState());
        for (const ember::Button* button : world->FindObjectsOfType<ember::Button>())
            if (const auto* rect = button->gameObject().GetComponent<ember::RectTransform>()) {
                const ember::Rect r = rect->screenRect();
                state["buttons"].push_back(
                    {{"name", button->gameObject().name()}, {"rect", {r.x, r.y, r.width, r.height}}});
            }
        for (const ember::GameObject* root : world->RootObjects()) Describe(root->transform(), state["objects"]);
    }
    text = state.dump();
    return text.c_str();
}

#endif
