/*
 * Keeps scene builders by name and runs one to fill the current World. A load requested during a
 * frame is only noted until LoadPendingScene runs; otherwise it happens at once.
 */
#include "ember/core/SceneManager.h"

#include "ember/core/ApplicationError.h"
#include "ember/core/ProcessState.h"
#include "ember/core/World.h"

#include <map>

namespace ember {

namespace {
// Built on first use, so it is ready even for a static initialiser that runs earlier.
std::map<std::string, SceneManager::Builder>& Scenes() {
    static std::map<std::string, SceneManager::Builder> scenes;
    return scenes;
}
std::string activeScene;
std::string pendingScene;

const bool registered = ProcessState::Register({"scenes", &SceneManager::Reset, [] {
                                                    return std::to_string(Scenes().size()) + " registered, active \"" +
                                                           activeScene + "\", pending \"" + pendingScene + "\"";
                                                }});

void LoadNow(const std::string& name) {
    World& world = World::Current();
    world.ClearScene();
    // Set before the builder runs, so code called from it reads the new name.
    activeScene = name;
    world.BeginConstruction();
    try {
        Scenes()[name]();
    } catch (...) {
        // Construction is closed on failure too; the caller gets the exception, with the old scene
        // already cleared.
        world.EndConstruction();
        throw;
    }
    world.EndConstruction();
}
} // namespace

void SceneManager::RegisterScene(const std::string& name, Builder build) { Scenes()[name] = std::move(build); }

bool SceneManager::HasScene(const std::string& name) { return Scenes().contains(name); }

void SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) throw ApplicationError("Scene '" + name + "' is not registered");
    // A later request in the same frame replaces the earlier one.
    if (World::Current().InFrame())
        pendingScene = name;
    else
        LoadNow(name);
}

const std::string& SceneManager::activeSceneName() { return activeScene; }

void SceneManager::LoadPendingScene() {
    if (pendingScene.empty()) return;
    // Emptied before loading, so a failed load is not repeated and a request noted meanwhile is
    // kept.
    const std::string name = std::exchange(pendingScene, {});
    LoadNow(name);
}

void SceneManager::Reset() {
    Scenes().clear();
    activeScene.clear();
    pendingScene.clear();
}

} // namespace ember
