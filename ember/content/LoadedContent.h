// LoadedContent: what the current world has loaded from content: data assets by path (alive as long as the
// world) and prefab templates by path. Templates are scene objects under one inactive holder, so they never
// run and every clone of them is a fresh, active copy; a scene load clears them, and they are rebuilt on use.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/core/WorldService.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace ember {

class LoadedContent final : public WorldService {
public:
    // Where an object sits inside a template: child indices from the root, then a component index (-1: the object).
    struct Address {
        std::vector<int> children;
        int component = -1;
        bool operator==(const Address&) const = default;
    };
    struct Template {
        Ref<GameObject> root;
        std::vector<std::pair<std::string, Address>> ids;
    };

    Object* FindAsset(const std::string& path) const;
    void AddAsset(const std::string& path, Object& asset) { assets_[path] = Ref<Object>(asset); }
    template <class F> void ForEachAsset(F&& f) const {
        for (const auto& [path, asset] : assets_)
            if (Object* object = asset.Get()) f(path, *object);
    }
    // The path a data asset or a template's root was loaded from, or null.
    const std::string* PathOf(const Object& object) const;

    const Template* FindTemplate(const std::string& path) const;
    void AddTemplate(const std::string& path, Template t) { templates_[path] = std::move(t); }
    // Forgets one template and destroys its objects at once, so the next use reads its file afresh (a level being
    // edited); whatever was cloned from it stays.
    void RemoveTemplate(const std::string& path);
    template <class F> void ForEachTemplate(F&& f) const {
        for (const auto& [path, t] : templates_)
            if (const GameObject* root = t.root.Get()) f(path, *root);
    }

    // The inactive parent of every template, made anew once a scene load has destroyed it.
    Transform& TemplateHolder();
    bool IsHolder(const GameObject& go) const { return holder_.Get() == &go; }

    // Every file is read afresh from now on (the tree changed on disk); what was loaded stays alive for its users.
    void Forget();

    static Address AddressOf(const Object& object, const GameObject& root);
    static Object* Find(const GameObject& root, const Address& address);

private:
    std::unordered_map<std::string, Ref<Object>> assets_;
    std::unordered_map<std::string, Template> templates_;
    Ref<GameObject> holder_;
};

} // namespace ember
