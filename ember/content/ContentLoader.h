// ContentLoader: turns the JSON content tree into engine objects through the reflection registry.
//   ProjectSettings.json  layers, tags, fixed step
//   assets/ resources/    data assets {"type": "T", "name": "...", field: value...} (or prefabs)
//   prefabs/ levels/      prefabs {"root": object}
//   scenes/               scenes {"objects": [object...]}
// An object is {"id", "name", "tag", "layer", "active", "transform", "components", "children"} or a prefab
// instance {"prefab": "prefabs/x", "id", "name", ..., "overrides": {"Child/Path": {...}, "Child/Path:Type": {...}}}.
// References: "#id", {"ref": "#id", "component": "Type"}, {"asset": "assets/x"}. See content/README.md.
//
// Loading is strict: every problem is collected as one located line, and a load that found any fails as a
// whole with ContentLoadError. A loader is one loading session over one content tree.
#pragma once

#include "ember/content/LoadedContent.h"
#include "ember/content/ProjectSettings.h"
#include "ember/reflect/FieldInfo.h"
#include "ember/serial/ReadContext.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ember {

class GameObject;
class Object;
class Transform;
class TypeInfo;

class ContentLoader final : public ReadContext {
public:
    // Reads `root`/ProjectSettings.json, makes it current (tags, layers, Time's fixed step) and makes `root` the
    // tree that Resources and scenes load from. Throws ContentLoadError.
    static void LoadProjectSettings(const std::filesystem::path& root);
    // Registers every scenes/<Name>.json as scene "Name" with SceneManager; loading one that is broken throws
    // ContentLoadError out of SceneManager::LoadScene.
    static void RegisterScenes(const std::filesystem::path& root);
    // Loads every file of the tree into a scratch world without running any of it; every error, none when clean.
    // The running world and its clocks are left alone, so a game may check its tree while it plays. What the game
    // can play but a designer should look at goes into `warnings`.
    static std::vector<std::string> Validate(const std::filesystem::path& root,
                                             std::vector<std::string>* warnings = nullptr);

    explicit ContentLoader(std::filesystem::path root, ProjectSettings settings = ProjectSettings::Current());
    ~ContentLoader() override;

    // Builds a scene's objects in the current world; `file` is relative to the root ("scenes/Game.json").
    // `parent` places the scene's roots under an object (validation keeps them under an inactive one).
    void LoadScene(const std::string& file, Transform* parent = nullptr);
    void LoadSceneText(const std::string& file, std::string_view text, Transform* parent = nullptr);
    // A data asset or a prefab's template root by path without ".json" ("assets/upgrades/fire"); null and an
    // error when missing or broken. Loaded once per world.
    Object* LoadAsset(const std::string& path);
    // A prefab's template: the object that Instantiate clones.
    GameObject* LoadPrefab(const std::string& path);
    bool FileExists(const std::string& path) const;
    // How error lines name the object a description makes: its name; else a prefab instance's id ("#stage"), or
    // its prefab's file name; else "GameObject". A file's root without a name takes the file's name instead.
    static std::string PlaceOf(const nlohmann::json& desc);

    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& warnings() const { return warnings_; }
    void ThrowIfErrors() const;

    Object* ResolveObject(const nlohmann::json& value, const TypeInfo& expected) override;

private:
    struct Scope;
    struct Pending;

    static nlohmann::json Parse(const std::string& file, std::string_view text, std::vector<std::string>& errors);
    bool ReadFile(const std::string& file, nlohmann::json& out);
    void Error(const std::string& where, const std::string& field, const std::string& message);

    GameObject* BuildObject(const nlohmann::json& desc, Transform* parent, const std::string& parentPath, int depth);
    GameObject* BuildInstance(const nlohmann::json& desc, Transform* parent, const std::string& where);
    // Null when the description has no valid, unique id.
    const std::string* RegisterId(const nlohmann::json& desc, Object& object, const std::string& where);
    void ApplyObjectKeys(GameObject& go, const nlohmann::json& desc, const std::string& where);
    void ApplyOverrides(GameObject& root, const nlohmann::json& overrides, const std::string& where);
    void ReadPending(const Pending& pending);
    void FinishScope(Scope& scope);
    // Runs the scene-wide checks over what the scene built and the templates loaded with it.
    // `listed`: the objects the file lists at its top, built or not.
    void CheckScene(const std::string& file, size_t listed, const std::vector<GameObject*>& roots);
    const LoadedContent::Template* TemplateFor(const std::string& path);
    Object* AssetFor(const std::string& path);
    Object* Pick(Object* found, const TypeInfo& expected, const nlohmann::json* component, const std::string& what);

    std::filesystem::path root_;
    ProjectSettings settings_;
    LoadedContent& content_;
    std::vector<std::unique_ptr<Scope>> scopes_;
    std::set<std::string> building_;
    std::set<std::string> unreadable_;
    // Fields whose reading already reported an error (theirs or a broken file they lead to): not also "unset".
    std::set<std::pair<const void*, const FieldInfo*>> misread_;
    size_t failedReads_ = 0;
    // Each object built from a file, as its error lines name it.
    std::unordered_map<const Object*, std::string> places_;
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

} // namespace ember
