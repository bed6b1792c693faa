// SceneChecks: rules over a whole scene rather than one object, for what the scene asks for by name (a camera
// key a button switches to) and must therefore find in itself. A check sees every component the scene file
// built and those of the prefabs and levels it loaded, each with the place an error names, and every wired
// response call; the loader runs the checks once a scene has loaded, in the game and in `validate` alike.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ember {

class Component;
struct ResponseCall;

class SceneChecks {
public:
    struct Placed {
        const Component* component;
        std::string where; // "scenes/Game.json: Canvas/Button:Button"
    };
    struct Wired {
        const ResponseCall* call;
        std::string where; // "scenes/Game.json: Canvas/Button:Button: onClick[1]"
    };
    struct Scene {
        std::string file;   // "scenes/Game.json"
        size_t objects = 0; // the objects the file lists at its top
        std::vector<Placed> components;
        std::vector<Wired> calls;
    };
    // Appends one located line per problem to `errors`.
    using Check = std::function<void(const Scene& scene, std::vector<std::string>& errors)>;

    static void Add(Check check);
    static void Run(const Scene& scene, std::vector<std::string>& errors);
};

} // namespace ember
