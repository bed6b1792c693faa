// LevelsInScene: what the checks of a level's layout see in a loaded scene: the scene's own components apart from
// those of the prefabs and levels it loaded, its level catalogue, and each level it loaded (every file of levels/,
// and whatever the catalogue lists), with the way the catalogue places a level's objects in the scene.
#pragma once

#include "ember/content/SceneChecks.h"
#include "ember/math/Vector3.h"

#include <string>
#include <vector>

namespace ember {
class Component;
class GameObject;
class Transform;
} // namespace ember

namespace Orvane::Core {
class LevelManager;
}

class LevelsInScene {
public:
    struct Level {
        std::string path; // "levels/Level1"
        const ember::GameObject* root;
        bool catalogued;
    };

    explicit LevelsInScene(const ember::SceneChecks::Scene& scene);

    const std::vector<Level>& levels() const { return levels_; }
    // The scene's own level catalogue, or null; where error lines name it.
    const Orvane::Core::LevelManager* catalogue() const { return catalogue_; }
    const std::string& catalogueWhere() const { return catalogueWhere_; }

    // The scene's own components of type T (or derived) that are active as the scene plays.
    template <class T> std::vector<const T*> Own() const { return Active<T>(nullptr); }
    // The components of type T in one level that are active as the level plays.
    template <class T> std::vector<const T*> In(const Level& level) const { return Active<T>(&level); }

    // Where error lines name the object that carries the component.
    std::string WhereObject(const ember::Component& component) const;
    // A point of a level (in its own space) where the catalogue's holder puts it in the scene, and back.
    ember::Vector3 ToScene(ember::Vector3 levelPoint) const;
    ember::Vector3 ToLevel(ember::Vector3 scenePoint) const;

private:
    struct Entry {
        const ember::SceneChecks::Placed* placed;
        const Level* level; // null for the scene's own
        bool own;
        bool active;
    };

    template <class T> std::vector<const T*> Active(const Level* level) const {
        std::vector<const T*> found;
        for (const Entry& entry : entries_)
            if (const auto* t = dynamic_cast<const T*>(entry.placed->component);
                t && entry.active && entry.level == level && (level || entry.own))
                found.push_back(t);
        return found;
    }

    std::vector<Level> levels_;
    std::vector<Entry> entries_;
    const Orvane::Core::LevelManager* catalogue_ = nullptr;
    std::string catalogueWhere_;
    const ember::Transform* holder_ = nullptr;
};
