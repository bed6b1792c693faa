// SceneManager: scenes registered by name and loaded anew. A load asked for during a frame happens once that
// frame has ended; the old scene's objects are destroyed (with their call-backs) before the new one is built.
#pragma once

#include <functional>
#include <string>

namespace ember {

class SceneManager {
public:
    using Builder = std::function<void()>;
    static void RegisterScene(const std::string& name, Builder build);
    static bool HasScene(const std::string& name);
    // Throws ApplicationError for a scene that was never registered.
    static void LoadScene(const std::string& name);
    static const std::string& activeSceneName();
    static void LoadPendingScene();
    static void Reset();
};

} // namespace ember
