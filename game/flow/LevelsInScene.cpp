/*
 * Sorts a loaded scene's components by where they belong: the scene itself, one of its levels, or
 * another prefab. The constructor walks up from each component to its top object, finds the
 * scene's catalogue on the way, uses that to decide which templates are levels, and last links
 * each component to its level. The queries afterwards only read these lists.
 */
#include "game/flow/LevelsInScene.h"

#include "ember/core/Component.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "game/flow/LevelManager.h"

#include <unordered_map>

LevelsInScene::LevelsInScene(const ember::SceneChecks::Scene& scene) {
    // Every component belongs to the scene root or loaded prefab it stands under; -1 marks a scene root.
    std::unordered_map<const ember::GameObject*, int> tops;
    // Roots go in first and emplace keeps an existing key, so an object listed both as root and as
    // template counts as the scene's own.
    for (const ember::GameObject* root : scene.roots) tops.emplace(root, -1);
    for (size_t i = 0; i < scene.templates.size(); ++i) tops.emplace(scene.templates[i].root, static_cast<int>(i));
    struct Found {
        const ember::SceneChecks::Placed* placed;
        int top;
        bool active;
    };
    std::vector<Found> found;
    found.reserve(scene.components.size());
    for (const ember::SceneChecks::Placed& placed : scene.components) {
        bool active = true;
        int top = -1;
        for (const ember::Transform* at = &placed.component->transform(); at; at = at->parent()) {
            // One inactive object anywhere from the component up to and including its top makes
            // the component inactive.
            active = active && at->gameObject().activeSelf();
            if (const auto it = tops.find(&at->gameObject()); it != tops.end()) {
                top = it->second;
                break;
            }
        }
        found.push_back({&placed, top, active});
        const auto* levels = dynamic_cast<const Orvane::Core::LevelManager*>(placed.component);
        // Only a catalogue standing in the scene itself counts, not one inside a prefab, and the
        // first one found is kept.
        if (levels && top < 0 && !catalogue_) {
            catalogue_ = levels;
            catalogueWhere_ = placed.where;
            holder_ = levels->LevelHolder();
        }
    }
    std::vector<int> levelOf(scene.templates.size(), -1);
    for (size_t i = 0; i < scene.templates.size(); ++i) {
        const ember::SceneChecks::Template& t = scene.templates[i];
        bool catalogued = false;
        if (catalogue_)
            for (const ember::Ref<ember::GameObject>& entry : catalogue_->AllLevels())
                catalogued = catalogued || entry.Get() == t.root;
        // A template is a level when the catalogue lists it, wherever its path lies, or when its
        // path starts with "levels/".
        if (!catalogued && !t.path.starts_with("levels/")) continue;
        levelOf[i] = static_cast<int>(levels_.size());
        levels_.push_back({t.path, t.root, catalogued});
    }
    // Runs after levels_ is complete, because the entries keep pointers into it and a later
    // push_back could move its elements.
    for (const Found& f : found) {
        const int level = f.top < 0 ? -1 : levelOf[f.top];
        // A component of a prefab that is no level gets a null level and own false, so neither Own
        // nor In returns it.
        entries_.push_back({f.placed, level < 0 ? nullptr : &levels_[level], f.top < 0, f.active});
    }
}

std::string LevelsInScene::WhereObject(const ember::Component& component) const {
    // Cuts the type name and the one character before it off the end of the recorded place: for a
    // 12-letter type name the last 13 characters go.
    for (const Entry& entry : entries_)
        if (entry.placed->component == &component)
            return entry.placed->where.substr(0, entry.placed->where.size() - component.GetType().Name().size() - 1);
    return component.gameObject().name();
}

ember::Vector3 LevelsInScene::ToScene(ember::Vector3 levelPoint) const {
    // Without a catalogue or a holder, level space and scene space are taken to be the same.
    return holder_ ? holder_->TransformPoint(levelPoint) : levelPoint;
}

ember::Vector3 LevelsInScene::ToLevel(ember::Vector3 scenePoint) const {
    return holder_ ? holder_->InverseTransformPoint(scenePoint) : scenePoint;
}
