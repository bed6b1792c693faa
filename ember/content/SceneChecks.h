// SceneChecks: rules over a whole scene rather than one object, for what the scene asks for by name (a camera
// key a button switches to) and must therefore find in itself. A check sees every component the scene file
// built and those of the prefabs and levels it loaded, each with the place an error names, every wired response
// call, and the loaded prefabs and levels by path; the loader runs the checks once a scene has loaded, in the game
// and in `validate` alike. A check either refuses the content (an error) or only points at something (a warning).
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace ember {

class Component;
class GameObject;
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
    // A prefab or level the scene loaded, by its path ("levels/Level1").
    struct Template {
        std::string path;
        const GameObject* root;
    };
    struct Scene {
        std::string file;   // "scenes/Game.json"
        size_t objects = 0; // the objects the file lists at its top
        std::vector<Placed> components;
        std::vector<Wired> calls;
        std::vector<Template> templates;
        std::vector<const GameObject*> roots; // the scene file's own top objects
    };
    // Appends one located line per problem to the list it is given.
    using Check = std::function<void(const Scene& scene, std::vector<std::string>& lines)>;

    // A check whose lines are errors: the game does not start.
    static void Add(Check check);
    // A check whose lines are warnings: the game plays, but a designer should look.
    static void AddWarning(Check check);
    static void Run(const Scene& scene, std::vector<std::string>& errors, std::vector<std::string>& warnings);
};

} // namespace ember
