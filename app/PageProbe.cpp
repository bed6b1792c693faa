// What the page can ask the running game, for its test and for anyone at the browser's console:
//   JSON.parse(UTF8ToString(Module._meltfire_state()))
// gives the game clock, the saved level, the fingers on the screen this frame (pixels, y up), whether an on-screen
// joystick is up, and every object's world position.
// The page only reads; it changes nothing.
#ifdef __EMSCRIPTEN__

#include "ember/core/GameObject.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/ui/Joystick.h"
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

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* meltfire_state() {
    static std::string text;
    nlohmann::json state = {{"time", ember::Time::time()},
                            {"savedLevel", Orvane::Core::SaveLoadManager::GetLevel()},
                            {"touches", nlohmann::json::array()},
                            {"joystick", false},
                            {"objects", nlohmann::json::array()}};
    if (ember::World* world = ember::World::CurrentOrNull()) {
        for (const ember::Touch& touch : ember::Input::touches())
            state["touches"].push_back(
                {{"finger", touch.fingerId}, {"position", {touch.position.x, touch.position.y}}});
        state["joystick"] = world->FindObjectOfType<ember::Joystick>() != nullptr;
        for (const ember::GameObject* root : world->RootObjects()) Describe(root->transform(), state["objects"]);
    }
    text = state.dump();
    return text.c_str();
}

#endif
