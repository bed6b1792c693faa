/*
 * Turns a tree of JSON files into live objects: scenes, prefab templates, data assets and the
 * project settings. Each file is loaded in two steps: the objects are built first and their ids
 * noted, then the queued field values are read, so a reference can point to something further down
 * the same file. Reading a reference can load another file midway, which is why the open files
 * form a stack and errors are located by its top. Finished assets and templates are kept in the
 * World's LoadedContent and reused by path. Problems are mostly collected as lines and the load
 * carries on, so the caller has to ask for them with errors() or ThrowIfErrors().
 */
#include "ember/content/ContentLoader.h"

#include "ember/content/ContentLoadError.h"
#include "ember/content/SceneChecks.h"
#include "ember/core/Asset.h"
#include "ember/core/Component.h"
#include "ember/core/ContentRules.h"
#include "ember/core/GameObject.h"
#include "ember/core/ResponseList.h"
#include "ember/core/ResponseListParam.h"
#include "ember/core/SceneManager.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/reflect/ContentError.h"
#include "ember/reflect/ContentFile.h"
#include "ember/reflect/ContentRoot.h"
#include "ember/reflect/TypeRegistry.h"
#include "ember/serial/FieldJson.h"

#include <algorithm>
#include <initializer_list>
#include <unordered_map>

namespace ember {

namespace {

// Deeper nesting than any authored hierarchy; keeps hostile files from exhausting the stack.
constexpr int kMaxDepth = 64;

// Says which keys of a JSON object are bookkeeping and not fields: "type" and "id" in a component,
// "type" and "name" in an asset. With None every key has to name a field, as in a transform or a
// typed override.
enum class Skip { None, ComponentKeys, AssetKeys };

enum class FileState { Ok, Missing, Broken };

bool Allowed(std::string_view key, std::initializer_list<std::string_view> keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string Joined(std::initializer_list<std::string_view> keys) {
    std::string all;
    for (std::string_view k : keys) all += (all.empty() ? "" : ", ") + std::string(k);
    return all;
}

// "prefabs/barrel" and "prefabs/barrel.json" both give "barrel", so it serves content paths and
// file names alike.
std::string StemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// Throws instead of adding an error line, so that the caller can report it at the field that holds
// the path. Parts are compared whole: "assets/../x" is refused for its ".." part, while
// "assets/a..b" passes.
void CheckPath(const std::string& path) {
    const std::filesystem::path parts(path);
    const bool bad = path.empty() || path.front() == '/' || path.back() == '/' ||
                     path.find('\\') != std::string::npos || path.find("//") != std::string::npos ||
                     path.find('\0') != std::string::npos ||
                     std::any_of(parts.begin(), parts.end(),
                                 [](const std::filesystem::path& part) { return part == ".." || part == "."; });
    if (bad)
        throw ContentError("bad content path \"" + path +
                           "\" (expected a path inside the content folder, like \"assets/upgrades/fire\")");
}

// Also matches types derived from the given one. When several components fit, the first in the
// object's list is taken; null means there is none. The object keeps ownership.
Component* FirstComponent(const GameObject& go, const TypeInfo& type) {
    for (const auto& c : go.components())
        if (c->GetType().IsA(type)) return c.get();
    return nullptr;
}

// Begins a construction batch for the load, so nothing built gets a call-back before the load is complete.
class ConstructionBatch {
public:
    // Keeps the World it began on, so the end of the batch goes to that same World even if another
    // is current by then.
    ConstructionBatch() : world_(World::Current()) { world_.BeginConstruction(); }
    ~ConstructionBatch() { world_.EndConstruction(); }
    // A copy would end the same batch a second time.
    ConstructionBatch(const ConstructionBatch&) = delete;
    ConstructionBatch& operator=(const ConstructionBatch&) = delete;

private:
    World& world_;
};

const std::initializer_list<std::string_view> kObjectKeys = {"id",     "name",      "tag",        "layer",
                                                             "active", "transform", "components", "children"};
// An instance has no "components" or "children" of its own: what is inside the prefab is changed
// through "overrides".
const std::initializer_list<std::string_view> kInstanceKeys = {"prefab", "id",     "name",      "tag",
                                                               "layer",  "active", "transform", "overrides"};
// No "id" here, because overrides never register one; an inner object is referred to by the id it
// has in the prefab's file.
const std::initializer_list<std::string_view> kOverrideKeys = {"name", "tag", "layer", "active", "transform"};

} // namespace

// One JSON object of field values waiting to be read into an object that is already built. Reading
// waits until the whole file is built, since a "#id" may stand before the object it names.
struct ContentLoader::Pending {
    // Not owned; the World holds the object.
    Object* target;
    // Points into the owning Scope's doc, so that document must stay unchanged until the scope is
    // popped.
    const nlohmann::json* fields;
    // The object's place for error lines, like "Level/Door:Hinge".
    std::string where;
    Skip skip;
};

// What is known about one file while it loads. It is held through a unique_ptr because nested
// loads push more scopes, and the references to this one must survive the growth of the vector.
struct ContentLoader::Scope {
    std::string file;
    nlohmann::json doc;
    // Ids without the '#'. The inner ids of a prefab instance are joined with '/': an instance
    // "b1" of a prefab with the id "lid" adds "b1/lid", and if that prefab is itself used inside
    // another, the names grow by one more part.
    std::unordered_map<std::string, Object*> ids;
    std::vector<Pending> pending;
    // Objects whose required fields and rules are checked after the pending values are in.
    // Transforms set through the "transform" key are read but not listed here.
    std::vector<std::pair<Object*, std::string>> checked;
};

// ---- entry points -------------------------------------------------------------------------------------------

void ContentLoader::LoadProjectSettings(const std::filesystem::path& root) {
    const std::string file = "ProjectSettings.json";
    std::string text;
    // An empty problem means the file was read. The folder that was searched is added only when
    // the file is missing, where a wrong root is the likely cause.
    if (const std::string problem = ContentFile::Read(root, file, text); !problem.empty())
        throw ContentLoadError(
            {file + ": " + problem + (problem == ContentFile::kMissing ? " (looked in " + root.string() + ")" : "")});
    std::vector<std::string> errors;
    const nlohmann::json doc = Parse(file, text, errors);
    std::vector<std::string> problems;
    // Broken JSON has already left an error, so FromJson is not run on a discarded document and
    // the line is not followed by misleading ones.
    ProjectSettings settings = errors.empty() ? ProjectSettings::FromJson(doc, problems) : ProjectSettings();
    for (const std::string& p : problems) errors.push_back(file + ": " + p);
    // Thrown before any global state is touched: a failed load leaves the time step, the current
    // settings and the content root as they were.
    if (!errors.empty()) throw ContentLoadError(errors);
    // Must come before the next line, which moves the settings away.
    Time::SetFixedDeltaTime(settings.fixedTimestep());
    ProjectSettings::SetCurrent(std::move(settings));
    ContentRoot::Set(root);
}

void ContentLoader::RegisterScenes(const std::filesystem::path& root) {
    // With an error code a tree without a "scenes" folder registers nothing instead of throwing
    // here.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(root / "scenes", ec)) {
        if (entry.path().extension() != ".json") continue;
        const std::string file = "scenes/" + entry.path().filename().string();
        // Root and file are captured by value because the function runs long after this loop. Each
        // load gets a new loader, and throws only once the whole file is read, so one exception
        // carries all its error lines. "scenes/level1.json" is registered as "level1".
        SceneManager::RegisterScene(entry.path().stem().string(), [root, file] {
            ContentLoader loader(root);
            loader.LoadScene(file);
            loader.ThrowIfErrors();
        });
    }
}

// Loads the whole tree into a World of its own and returns the error lines instead of throwing.
// The content root and current settings are swapped for the check and put back at the end.
std::vector<std::string> ContentLoader::Validate(const std::filesystem::path& root,
                                                 std::vector<std::string>* warnings) {
    std::vector<std::string> errors;
    // Stays at the defaults if the settings file can't be read or parsed, so the rest of the tree
    // is still checked.
    ProjectSettings settings;
    {
        const std::string file = "ProjectSettings.json";
        std::string text;
        if (const std::string problem = ContentFile::Read(root, file, text); !problem.empty())
            errors.push_back(file + ": " + problem);
        else {
            const nlohmann::json doc = Parse(file, text, errors);
            std::vector<std::string> problems;
            if (!doc.is_discarded()) settings = ProjectSettings::FromJson(doc, problems);
            for (const std::string& p : problems) errors.push_back(file + ": " + p);
        }
    }

    std::vector<std::string> assets;
    std::vector<std::string> scenes;
    for (const char* folder : {"assets", "resources", "prefabs", "levels", "scenes"}) {
        std::error_code ec;
        // A folder that isn't there sets the error code, so the loop body never runs for it. The
        // increment takes the code too and does not throw.
        for (auto it = std::filesystem::recursive_directory_iterator(root / folder, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // Whatever is named like a content file is judged as one, so a FIFO or a link out of the tree is an
            // error here as it is in a run.
            if (it->is_directory(ec) || it->path().extension() != ".json") continue;
            // Relative to the root and with forward slashes, which is the form CheckPath accepts.
            // Assets lose the five characters of ".json" below because content refers to them
            // without it; scenes keep the extension, as LoadScene expects.
            std::string rel = it->path().lexically_relative(root).generic_string();
            if (std::string_view(folder) == "scenes")
                scenes.push_back(rel);
            else
                assets.push_back(rel.substr(0, rel.size() - 5));
        }
    }
    // Directory order differs between file systems; sorting keeps the order of the error lines
    // stable.
    std::sort(assets.begin(), assets.end());
    std::sort(scenes.begin(), scenes.end());

    const std::filesystem::path previousRoot = ContentRoot::Get();
    ContentRoot::Set(root);
    // Layer masks are read by name through the current settings, so the checked tree's must be current.
    const ProjectSettings previousSettings = ProjectSettings::Current();
    // Has to happen before anything is loaded, and the old values are copied above because both
    // are global.
    ProjectSettings::SetCurrent(settings);
    {
        // Declared before the loader, which picks its LoadedContent from the World current at
        // construction, and so destroyed after it.
        World scratch(World::Clocks::Keep);
        ContentLoader loader(root, settings);
        GameObject& quiet = scratch.CreateGameObject("Validation");
        // Scene roots are built below this inactive object instead of at the top level of the
        // scratch World.
        quiet.SetActive(false);
        // Assets go first, so the scenes find them in LoadedContent. Files that no scene refers to
        // are checked this way as well.
        for (const std::string& path : assets) loader.LoadAsset(path);
        for (const std::string& scene : scenes) loader.LoadScene(scene, &quiet.transform());
        // Copied out while the loader still lives; it goes with the scratch World at the end of
        // this block.
        errors.insert(errors.end(), loader.errors().begin(), loader.errors().end());
        // Replaces what the caller's list held before. Null means the caller doesn't want
        // warnings.
        if (warnings) *warnings = loader.warnings();
    }
    ContentRoot::Set(previousRoot);
    ProjectSettings::SetCurrent(previousSettings);
    return errors;
}

// The cache belongs to the World that is current now, so a loader should not outlive that World or
// be carried over to another.
ContentLoader::ContentLoader(std::filesystem::path root, ProjectSettings settings)
    : root_(std::move(root)), settings_(std::move(settings)), content_(World::Current().Service<LoadedContent>()) {}

// Defined here because Scope is complete only in this file, and the destructor must destroy the
// scopes held by pointer.
ContentLoader::~ContentLoader() = default;

void ContentLoader::ThrowIfErrors() const {
    if (!errors_.empty()) throw ContentLoadError(errors_);
}

// Only a missing file counts as absent. One that exists but can't be read gives true, so that
// loading it reports the real problem.
bool ContentLoader::FileExists(const std::string& path) const {
    return ContentFile::Problem(root_, path + ".json") != ContentFile::kMissing;
}

// Never throws for a file that is missing or unreadable: it adds a line and builds nothing.
void ContentLoader::LoadScene(const std::string& file, Transform* parent) {
    std::string text;
    if (const std::string problem = ContentFile::Read(root_, file, text); !problem.empty()) {
        errors_.push_back(file + ": " + problem);
        return;
    }
    LoadSceneText(file, text, parent);
}

void ContentLoader::LoadSceneText(const std::string& file, std::string_view text, Transform* parent) {
    // Declared first, so it ends last: on each way out the batch closes only after the scope is
    // finished and, for a well-formed scene, after the scene checks.
    ConstructionBatch batch;
    std::vector<GameObject*> roots;
    nlohmann::json doc = Parse(file, text, errors_);
    // Parse has already added the located error line.
    if (doc.is_discarded()) return;
    // The document is moved into the scope before anything is built, since the pending entries
    // keep pointers into it.
    scopes_.push_back(std::make_unique<Scope>(Scope{file, std::move(doc), {}, {}, {}}));
    Scope& scope = *scopes_.back();
    const auto objects = scope.doc.is_object() ? scope.doc.find("objects") : scope.doc.end();
    if (!scope.doc.is_object() || objects == scope.doc.end() || !objects->is_array()) {
        Error("", "objects", "a scene file holds {\"objects\": [object, ...]}");
        // Nothing is pending yet, but the scope has to be popped, or later errors would name this
        // file.
        FinishScope(scope);
        return;
    }
    // An unknown key is an error line but doesn't stop the load, so the objects are still checked
    // in the same run.
    for (auto it = scope.doc.begin(); it != scope.doc.end(); ++it)
        if (it.key() != "objects") Error("", it.key(), "unknown key of a scene (expected objects)");
    // An object that could not be built has been reported and is left out of the roots; its
    // neighbours go on.
    for (const nlohmann::json& desc : *objects)
        if (GameObject* root = BuildObject(desc, parent, "", 0)) roots.push_back(root);
    // Taken before FinishScope, which destroys the scope and with it the document that objects
    // points into.
    const size_t listed = objects->size();
    FinishScope(scope);
    CheckScene(file, listed, roots);
}

// Flattens the scene's objects, and the templates loaded so far, into lists of components and
// response calls with their places, and hands these to SceneChecks. It runs after FinishScope
// because it looks at the values the components ended up with.
void ContentLoader::CheckScene(const std::string& file, size_t listed, const std::vector<GameObject*>& roots) {
    SceneChecks::Scene scene;
    scene.file = file;
    scene.objects = listed;
    // As error lines name objects: where the loader built them from, else below their parent by name.
    const auto place = [this](const GameObject& go, const std::string& prefix, const std::string& parentPath) {
        // Objects copied out of a prefab have no place of their own, only the instance's root has.
        // So with the instance at "Level/Barrel", its child Lid is named "Level/Barrel/Lid" after
        // the file prefix.
        const auto it = places_.find(&go);
        if (it != places_.end()) return prefix + it->second;
        return parentPath.empty() ? prefix + go.name() : parentPath + "/" + go.name();
    };
    // Walks a tree with its own stack instead of recursion, a parent before its children.
    const auto add = [&scene, &place](const GameObject& root, const std::string& prefix) {
        std::vector<std::pair<const GameObject*, std::string>> open{{&root, place(root, prefix, {})}};
        while (!open.empty()) {
            // Copied, not referenced: pop_back destroys the entry, and path is needed for the rest
            // of the round.
            const auto [go, path] = open.back();
            open.pop_back();
            for (const auto& component : go->components()) {
                const std::string where = path + ":" + component->GetType().Name();
                scene.components.push_back({component.get(), where});
                for (const FieldInfo* field : component->GetType().AllFields()) {
                    const void* value = field->access(component.get());
                    const std::vector<ResponseCall>* calls = nullptr;
                    // A codec has one instance per field type, so comparing addresses tells what
                    // the untyped value really is. The casts hold only because of this test; a
                    // field of another type leaves calls null and the loop below does nothing.
                    if (field->codec == &FieldCodecFor<ResponseList>::Instance())
                        calls = &static_cast<const ResponseList*>(value)->calls();
                    else if (field->codec == &FieldCodecFor<ResponseListParam>::Instance())
                        calls = &static_cast<const ResponseListParam*>(value)->calls();
                    for (size_t i = 0; calls && i < calls->size(); ++i)
                        scene.calls.push_back(
                            {&(*calls)[i], where + ": " + field->name + "[" + std::to_string(i) + "]"});
                }
            }
            // Pushed last to first, so that the first child is popped first and the lines follow
            // the order of the children.
            for (int i = go->transform().childCount() - 1; i >= 0; --i) {
                const GameObject& child = go->transform().GetChild(i).gameObject();
                open.emplace_back(&child, place(child, prefix, path));
            }
        }
    };
    for (const GameObject* root : roots) {
        add(*root, file + ": ");
        scene.roots.push_back(root);
    }
    // By path, so the lines come in the same order every time.
    std::vector<std::pair<std::string, const GameObject*>> templates;
    // This covers the templates in the World's LoadedContent, including ones that earlier loads
    // put there.
    content_.ForEachTemplate(
        [&templates](const std::string& path, const GameObject& root) { templates.emplace_back(path, &root); });
    std::sort(templates.begin(), templates.end());
    for (const auto& [path, root] : templates) {
        add(*root, path + ".json: ");
        scene.templates.push_back({path, root});
    }
    // Lines before this index are kept as they are. Each newer one is dropped if an equal line
    // stands anywhere before it; after an erase the index stays, since the next line has moved
    // into its place.
    const size_t before = warnings_.size();
    SceneChecks::Run(scene, errors_, warnings_);
    // The levels and prefabs a tree loads are checked with every scene that loads them, but said once.
    for (size_t i = before; i < warnings_.size();)
        if (std::find(warnings_.begin(), warnings_.begin() + static_cast<std::ptrdiff_t>(i), warnings_[i]) !=
            warnings_.begin() + static_cast<std::ptrdiff_t>(i))
            warnings_.erase(warnings_.begin() + static_cast<std::ptrdiff_t>(i));
        else
            ++i;
}

// Turns a bad path or missing file into an error line and returns null. A result that isn't null
// does not mean the asset is right: wrong field values are in errors() while the asset is still
// returned.
Object* ContentLoader::LoadAsset(const std::string& path) {
    ConstructionBatch batch;
    try {
        return AssetFor(path);
    } catch (const ContentError& e) {
        errors_.push_back(path + ".json: " + e.Message());
        return nullptr;
    }
}

// Returns the shared template, not a copy. To place it in a scene it has to be instantiated, as
// BuildInstance does; changing it would change later instances.
GameObject* ContentLoader::LoadPrefab(const std::string& path) {
    ConstructionBatch batch;
    try {
        const LoadedContent::Template* t = TemplateFor(path);
        return t ? t->root.Get() : nullptr;
    } catch (const ContentError& e) {
        errors_.push_back(path + ".json: " + e.Message());
        return nullptr;
    }
}

// ---- files and errors ---------------------------------------------------------------------------------------

nlohmann::json ContentLoader::Parse(const std::string& file, std::string_view text, std::vector<std::string>& errors) {
    // The parser counts bytes; designers count lines and columns.
    const auto located = [&](size_t byte, const std::string& what) {
        size_t line = 1, column = 1;
        for (size_t i = 0; i < std::min(text.size(), byte); ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        errors.push_back(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " +
                         ContentError::Clip(what));
    };
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        std::string what = e.what();
        const size_t at = what.find("column ");
        const size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
        if (colon != std::string::npos) what = what.substr(colon + 2);
        // The library counts bytes from 1, and located wants the number of bytes before the error.
        located(e.byte > 0 ? e.byte - 1 : 0, what);
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double: the parser names the literal but not where it stands.
        std::string what = e.what();
        // "[json.exception.out_of_range.406] number overflow parsing '1e999'" loses its bracketed
        // code here. The text between the quotes, 1e999, is then searched in the file, and its
        // first occurrence gives the position.
        if (const size_t close = what.find("] "); close != std::string::npos) what = what.substr(close + 2);
        const size_t quote = what.find('\'');
        const size_t literal = quote == std::string::npos
                                   ? std::string_view::npos
                                   : text.find(what.substr(quote + 1, what.rfind('\'') - quote - 1));
        if (literal != std::string_view::npos)
            located(literal, what);
        else
            errors.push_back(file + ": " + ContentError::Clip(what));
    }
    // A discarded value is the sign of failure. It differs from a file that holds a plain null,
    // which is valid JSON.
    return nlohmann::json(nlohmann::json::value_t::discarded);
}

bool ContentLoader::ReadFile(const std::string& file, nlohmann::json& out) {
    // A file that could not be read is reported once, however many references lead to it.
    if (unreadable_.contains(file)) {
        // No new line is added, so this count is what tells ReadPending that the reference failed.
        ++failedReads_;
        return false;
    }
    std::string text;
    const std::string problem = ContentFile::Read(root_, file, text);
    // Thrown, not recorded as unreadable: each field that refers to a missing file gets its own
    // line, because there the fault lies with the reference.
    if (problem == ContentFile::kMissing) throw ContentError("missing file " + file);
    if (!problem.empty()) {
        errors_.push_back(file + ": " + problem);
        unreadable_.insert(file);
        return false;
    }
    out = Parse(file, text, errors_);
    // Parse has written the error line, so later references only count a failed read.
    if (out.is_discarded()) unreadable_.insert(file);
    return !out.is_discarded();
}

void ContentLoader::Error(const std::string& where, const std::string& field, const std::string& message) {
    // The file is that of the innermost scope, the one being loaded right now. With the place
    // "Door:Hinge" and the field "angle" the line reads "scenes/a.json: Door:Hinge: angle:
    // message"; empty parts are left out. Each part is clipped by itself, so a long value can't
    // push out the rest.
    std::string line = scopes_.empty() ? std::string() : scopes_.back()->file;
    for (const std::string* part : {&where, &field})
        if (!part->empty()) line += (line.empty() ? "" : ": ") + ContentError::Clip(*part);
    errors_.push_back(line + ": " + ContentError::Clip(message));
}

// ---- building objects ---------------------------------------------------------------------------------------

std::string ContentLoader::PlaceOf(const nlohmann::json& desc) {
    // Finds a label even for a description with mistakes in it, so it can stand in error lines. A
    // name wins; an instance without one is "#b1" by its id, or "barrel" by its prefab's file. For
    // a plain object the result is also the name it is created with.
    if (const auto name = desc.find("name"); name != desc.end() && name->is_string()) return *name;
    if (const auto prefab = desc.find("prefab"); prefab != desc.end()) {
        if (const auto id = desc.find("id"); id != desc.end() && id->is_string() && !id->get<std::string>().empty())
            return "#" + id->get<std::string>();
        if (prefab->is_string()) return StemOf(*prefab);
    }
    return "GameObject";
}

GameObject* ContentLoader::BuildObject(const nlohmann::json& desc, Transform* parent, const std::string& parentPath,
                                       int depth) {
    Scope& scope = *scopes_.back();
    // Roots are at depth 0, so depth 64 is still built and 65 is refused, along with all below it.
    if (depth > kMaxDepth) {
        Error(parentPath, "children", "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return nullptr;
    }
    if (!desc.is_object()) {
        Error(parentPath, "",
              "expected an object {\"name\", \"components\", ...} or a prefab instance {\"prefab\": ...}");
        return nullptr;
    }
    const auto nameIt = desc.find("name");
    // A prefab's root is named after its file unless it says otherwise.
    const bool fileRoot = depth == 0 && scope.doc.contains("root") && !desc.contains("prefab");
    // A name that isn't a text is treated like no name, so the object is still built and its other
    // mistakes are found too.
    std::string name = fileRoot && (nameIt == desc.end() || !nameIt->is_string()) ? StemOf(scope.file) : PlaceOf(desc);
    if (nameIt != desc.end() && !nameIt->is_string())
        Error(parentPath.empty() ? name : parentPath + "/" + name, "name", "expected a text");
    const std::string where = parentPath.empty() ? name : parentPath + "/" + name;
    // Branches off before the key check, because an instance allows other keys than an object.
    if (desc.contains("prefab")) return BuildInstance(desc, parent, where);

    for (auto it = desc.begin(); it != desc.end(); ++it)
        if (!Allowed(it.key(), kObjectKeys))
            Error(where, it.key(), "unknown key of an object (expected " + Joined(kObjectKeys) + ")");

    GameObject& go = World::Current().CreateGameObject(name);
    if (parent) go.transform().SetParent(parent, false);
    // CheckScene looks objects up here by address to name them as the error lines do.
    places_[&go] = where;
    RegisterId(desc, go, where);
    ApplyObjectKeys(go, desc, where);

    if (auto components = desc.find("components"); components != desc.end()) {
        if (!components->is_array())
            Error(where, "components", "expected a list of components");
        else
            for (size_t i = 0; i < components->size(); ++i) {
                const nlohmann::json& c = (*components)[i];
                const std::string at = "components[" + std::to_string(i) + "]";
                const auto typeIt = c.is_object() ? c.find("type") : c.end();
                if (typeIt == c.end() || !typeIt->is_string()) {
                    Error(where, at, "expected a component {\"type\": \"Name\", field: value...}");
                    // A bad entry is passed over and the remaining components are still built.
                    continue;
                }
                const std::string typeName = typeIt->get<std::string>();
                const TypeInfo* type = TypeRegistry::Find(typeName);
                if (!type) {
                    Error(where, at + ".type", "unknown type \"" + typeName + "\"");
                    continue;
                }
                // Abstract types and types that are no component are refused. So is Transform,
                // which an object has from the start and which is set through the "transform" key.
                if (!type->IsA(Component::StaticType()) || !type->CanCreate() || type == &Transform::StaticType()) {
                    Error(where, at + ".type", typeName + " is not a component that content can add");
                    continue;
                }
                Component& component = go.AddComponent(*type);
                const std::string componentWhere = where + ":" + typeName;
                RegisterId(c, component, componentWhere);
                // Only queued: the values may refer to objects that are built later in this file.
                scope.pending.push_back({&component, &c, componentWhere, Skip::ComponentKeys});
                scope.checked.emplace_back(&component, componentWhere);
            }
    }
    if (auto children = desc.find("children"); children != desc.end()) {
        // The result of each child is ignored, as a child that failed has left its own error line.
        if (!children->is_array())
            Error(where, "children", "expected a list of objects");
        else
            for (const nlohmann::json& child : *children) BuildObject(child, &go.transform(), where, depth + 1);
    }
    return &go;
}

// Copies a prefab's template below the parent and applies the instance's own keys to the copy. The
// file's scope must be on top of the stack.
GameObject* ContentLoader::BuildInstance(const nlohmann::json& desc, Transform* parent, const std::string& where) {
    for (auto it = desc.begin(); it != desc.end(); ++it)
        if (!Allowed(it.key(), kInstanceKeys))
            Error(where, it.key(), "unknown key of a prefab instance (expected " + Joined(kInstanceKeys) + ")");
    // On a const document this needs the key to exist; BuildObject comes here only when it does.
    const nlohmann::json& prefab = desc["prefab"];
    if (!prefab.is_string()) {
        Error(where, "prefab", "expected a prefab path like \"prefabs/barrel\"");
        return nullptr;
    }
    const LoadedContent::Template* t = nullptr;
    try {
        t = TemplateFor(prefab.get<std::string>());
    } catch (const ContentError& e) {
        Error(where, "prefab", e.Message());
    }
    // Null has been reported either way: by the line above, or in the prefab's own file while it
    // was loading.
    if (!t) return nullptr;

    // Taken after TemplateFor, which may have pushed and popped scopes of other files. The top is
    // this instance's file again.
    Scope& scope = *scopes_.back();
    GameObject& go = World::Current().Instantiate(*t->root, parent);
    places_[&go] = where;
    const auto nameIt = desc.find("name");
    // The name is set in both cases: without one of its own the instance is called what the
    // template's root is called, not the "#id" label used in error lines.
    go.SetName(nameIt != desc.end() && nameIt->is_string() ? nameIt->get<std::string>() : t->root->name());
    // The template's own ids are reachable as "#instance/inner".
    if (const std::string* id = RegisterId(desc, go, where))
        for (const auto& [inner, address] : t->ids)
            if (Object* found = LoadedContent::Find(go, address)) scope.ids.emplace(*id + "/" + inner, found);
    // The instance's own keys come before the overrides. An override with an empty path means the
    // same root object and is applied later, so its values win.
    ApplyObjectKeys(go, desc, where);
    if (auto overrides = desc.find("overrides"); overrides != desc.end()) ApplyOverrides(go, *overrides, where);
    return &go;
}

// Returns the id's text inside the document, valid as long as the scope lives. Null stands for no
// id as well as for a bad or repeated one, and the last two are reported.
const std::string* ContentLoader::RegisterId(const nlohmann::json& desc, Object& object, const std::string& where) {
    const auto id = desc.find("id");
    if (id == desc.end()) return nullptr;
    // '#' starts a reference and '/' joins an instance's id to an inner one, so neither may be
    // part of an id.
    if (!id->is_string() || id->get<std::string>().empty() ||
        id->get<std::string>().find_first_of("#/") != std::string::npos) {
        Error(where, "id", "expected a name without '#' or '/'");
        return nullptr;
    }
    // emplace does not replace, so references keep going to the first object with the id.
    if (!scopes_.back()->ids.emplace(id->get<std::string>(), &object).second) {
        Error(where, "id", "duplicate id \"" + id->get<std::string>() + "\"");
        return nullptr;
    }
    return &id->get_ref<const std::string&>();
}

// Shared by objects, instances and overrides. An absent or wrong value leaves the object as it is,
// which for an instance means the template's value stays.
void ContentLoader::ApplyObjectKeys(GameObject& go, const nlohmann::json& desc, const std::string& where) {
    Scope& scope = *scopes_.back();
    if (auto tag = desc.find("tag"); tag != desc.end()) {
        if (!tag->is_string())
            Error(where, "tag", "expected a tag name");
        else if (!settings_.HasTag(tag->get<std::string>()))
            Error(where, "tag", "unknown tag \"" + tag->get<std::string>() + "\" (not in ProjectSettings.json)");
        else
            go.SetTag(tag->get<std::string>());
    }
    if (auto layer = desc.find("layer"); layer != desc.end()) {
        if (layer->is_string()) {
            // Looked up in the settings this loader was given; a negative result means the name is
            // not known.
            const int index = settings_.NameToLayer(layer->get<std::string>());
            if (index < 0)
                Error(where, "layer",
                      "unknown layer \"" + layer->get<std::string>() + "\" (not in ProjectSettings.json)");
            else
                go.SetLayer(index);
        } else if (layer->is_number_integer() && layer->get<long long>() >= 0 && layer->get<long long>() <= 31) {
            // Only whole numbers from 0 to 31 get here. 32 is refused, and so is 3.0, which JSON
            // reads as a floating-point number.
            go.SetLayer(layer->get<int>());
        } else {
            Error(where, "layer", "expected a layer name or a number 0..31");
        }
    }
    if (auto active = desc.find("active"); active != desc.end()) {
        if (!active->is_boolean())
            Error(where, "active", "expected true or false");
        else
            go.SetActive(active->get<bool>());
    }
    // Queued like a component's fields, with no keys to skip, so a misspelt key is reported as an
    // unknown field.
    if (auto transform = desc.find("transform"); transform != desc.end())
        scope.pending.push_back({&go.transform(), &*transform, where + ":Transform", Skip::None});
}

// Keys name an object inside the instance and, after a colon, a component of it. An empty path is
// the instance's root: ":Health" is a component of the root. A bad entry is reported and the
// others still apply.
void ContentLoader::ApplyOverrides(GameObject& root, const nlohmann::json& overrides, const std::string& where) {
    Scope& scope = *scopes_.back();
    if (!overrides.is_object()) {
        Error(where, "overrides", "expected an object of \"Child/Path\" or \"Child/Path:Type\" to values");
        return;
    }
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        const std::string& key = it.key();
        const std::string field = "overrides." + key;
        // The last colon splits the key: "Arm/Hand:Grip" gives the path "Arm/Hand" and the type
        // "Grip". Without a colon, substr takes the whole key as the path.
        const size_t colon = key.rfind(':');
        const std::string path = key.substr(0, colon);
        GameObject* target = &root;
        size_t start = 0;
        // Goes down one name per round. For "Arm/Hand" the slash is at 3, giving "Arm"; start
        // becomes 4, no slash follows, so the end at 8 gives "Hand"; start is then 9 and the loop
        // stops.
        while (target && start < path.size()) {
            const size_t slash = std::min(path.find('/', start), path.size());
            const std::string part = path.substr(start, slash - start);
            // An empty name, as in "/Hand" or "Arm//Hand", counts as not found.
            Transform* child = part.empty() ? nullptr : target->transform().Find(part);
            if (!child) {
                Error(where, field, "the prefab has no object \"" + path + "\"");
                target = nullptr;
            } else {
                target = &child->gameObject();
            }
            start = slash + 1;
        }
        if (!target) continue;
        if (!it->is_object()) {
            Error(where, field, "expected an object of values");
            continue;
        }
        const std::string targetWhere = path.empty() ? where : where + "/" + path;
        if (colon == std::string::npos) {
            for (auto k = it->begin(); k != it->end(); ++k)
                if (!Allowed(k.key(), kOverrideKeys))
                    Error(where, field + "." + k.key(),
                          "unknown key of an object override (expected " + Joined(kOverrideKeys) + ")");
            if (auto name = it->find("name"); name != it->end()) {
                // The name is set here because ApplyObjectKeys doesn't handle it.
                if (name->is_string())
                    target->SetName(name->get<std::string>());
                else
                    Error(where, field + ".name", "expected a text");
            }
            ApplyObjectKeys(*target, *it, targetWhere);
            continue;
        }
        const std::string typeName = key.substr(colon + 1);
        const TypeInfo* type = TypeRegistry::Find(typeName);
        // With several components of this type on the object, the override changes the first one.
        Component* component = type ? FirstComponent(*target, *type) : nullptr;
        if (!type)
            Error(where, field, "unknown type \"" + typeName + "\"");
        else if (!component)
            Error(where, field, "the prefab's object \"" + path + "\" has no " + typeName);
        else {
            scope.pending.push_back({component, &*it, targetWhere + ":" + typeName, Skip::None});
            // The template's components were checked when the prefab was loaded. This one is
            // checked again because its values change in this copy.
            scope.checked.emplace_back(component, targetWhere + ":" + typeName);
        }
    }
}

// ---- fields, rules ------------------------------------------------------------------------------------------

void ContentLoader::ReadPending(const Pending& p) {
    // Reads one queued object key by key. A bad key or value costs one field only; fields that
    // aren't mentioned keep the value they have, which for an override is the template's.
    if (!p.fields->is_object()) {
        Error(p.where, "", "expected an object of fields");
        return;
    }
    const TypeInfo& type = p.target->GetType();
    for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        const std::string& key = it.key();
        if (p.skip == Skip::ComponentKeys && (key == "type" || key == "id")) continue;
        if (p.skip == Skip::AssetKeys && (key == "type" || key == "name")) continue;
        const FieldInfo* field = type.FindField(key);
        if (!field) {
            Error(p.where, key, "unknown field of " + type.Name());
            continue;
        }
        // The field exists but is not open to content, so the line says so instead of calling it
        // unknown.
        if (!field->editor) {
            Error(p.where, key, "run-time state of " + type.Name() + ", not authored");
            continue;
        }
        // Both numbers only grow while a value is read, so a changed sum means something failed,
        // even when the only sign is a file already known to be unreadable.
        const size_t failuresBefore = errors_.size() + failedReads_;
        try {
            // The loader passes itself along to resolve references. That can load whole other
            // files here, each pushing its scope and popping it before control comes back.
            FieldJson::Read(*field->codec, field->access(static_cast<void*>(p.target)), *it, *this);
        } catch (ContentError& e) {
            // The exception may already hold a path inside the value; the key is put in front to
            // make it complete.
            e.PrependField(key);
            Error(p.where, e.FieldPath(), e.Message());
        } catch (const std::exception& e) {
            Error(p.where, key, e.what());
        }
        // Keeps FinishScope from adding "must be set" for a field that was given but could not be
        // read. Errors in an asset loaded through this field count as well.
        if (errors_.size() + failedReads_ != failuresBefore) misread_.emplace(p.target, field);
    }
}

// Reads everything first and checks afterwards, because a component may be filled by several
// entries, such as two overrides. The scope is destroyed at the end, so the caller's reference and
// pointers into the document are dead after this call.
void ContentLoader::FinishScope(Scope& scope) {
    for (size_t i = 0; i < scope.pending.size(); ++i) ReadPending(scope.pending[i]);
    for (const auto& [object, where] : scope.checked) {
        // A required field is reported only if it is unset and had no reading error of its own.
        for (const FieldInfo* field : object->GetType().AllFields())
            if (field->required && !misread_.contains({object, field}) &&
                field->codec->IsUnset(field->access(static_cast<void*>(object))))
                Error(where, field->name,
                      field->codec->TypeName().rfind("list of ", 0) == 0
                          ? "every entry must be set: the game uses them without a check"
                          : "must be set: the game uses it without a check");
        RuleReport report;
        ContentRules::Check(*object, report);
        for (const auto& failure : report.failures()) Error(where, failure.field, failure.message);
    }
    scopes_.pop_back();
}

// ---- references, assets, prefabs ----------------------------------------------------------------------------

const LoadedContent::Template* ContentLoader::TemplateFor(const std::string& path) {
    // Returns the template from the cache or loads it. A bad path or missing file is thrown for
    // the caller to locate; null means the errors have already been written.
    if (const LoadedContent::Template* t = content_.FindTemplate(path)) return t;
    // Runs before the path is used to open a file.
    CheckPath(path);
    if (building_.contains(path)) throw ContentError("prefab " + path + " contains itself");
    const std::string file = path + ".json";
    nlohmann::json doc;
    if (!ReadFile(file, doc)) return nullptr;
    scopes_.push_back(std::make_unique<Scope>(Scope{file, std::move(doc), {}, {}, {}}));
    Scope& scope = *scopes_.back();
    GameObject* root = nullptr;
    const auto rootIt = scope.doc.is_object() ? scope.doc.find("root") : scope.doc.end();
    if (rootIt == scope.doc.end()) {
        Error("", "root", "a prefab file holds {\"root\": object}");
    } else {
        for (auto it = scope.doc.begin(); it != scope.doc.end(); ++it)
            if (it.key() != "root") Error("", it.key(), "unknown key of a prefab (expected root)");
        building_.insert(path);
        // Built below the template holder and not in a scene; instances are copied from there.
        root = BuildObject(*rootIt, &content_.TemplateHolder(), "", 0);
        building_.erase(path);
    }
    LoadedContent::Template t;
    if (root) {
        t.root = Ref<GameObject>(root);
        // Must come before FinishScope, which destroys the ids. Each object is stored by its
        // address relative to the root, not by pointer, so that the same one can be found in a
        // copy.
        for (const auto& [id, object] : scope.ids) t.ids.emplace_back(id, LoadedContent::AddressOf(*object, *root));
    }
    // Needed without a root too, to pop the scope.
    FinishScope(scope);
    if (!root) return nullptr;
    content_.AddTemplate(path, std::move(t));
    // Looked up again because t was moved into the cache; callers get the stored one.
    return content_.FindTemplate(path);
}

// Loads whatever the path holds, data asset or prefab, and gives the asset or the template's root
// object. Throws and returns null in the same cases as TemplateFor.
Object* ContentLoader::AssetFor(const std::string& path) {
    if (Object* asset = content_.FindAsset(path)) return asset;
    if (const LoadedContent::Template* t = content_.FindTemplate(path)) return t->root.Get();
    CheckPath(path);
    const std::string file = path + ".json";
    nlohmann::json doc;
    if (!ReadFile(file, doc)) return nullptr;
    // A "root" key marks a prefab. TemplateFor takes only the path and reads the file itself, so
    // this document is dropped.
    if (doc.is_object() && doc.contains("root")) {
        const LoadedContent::Template* t = TemplateFor(path);
        return t ? t->root.Get() : nullptr;
    }
    scopes_.push_back(std::make_unique<Scope>(Scope{file, std::move(doc), {}, {}, {}}));
    Scope& scope = *scopes_.back();
    const auto typeIt = scope.doc.is_object() ? scope.doc.find("type") : scope.doc.end();
    const TypeInfo* type = nullptr;
    if (typeIt == scope.doc.end() || !typeIt->is_string()) {
        Error("", "type",
              "a data asset file holds {\"type\": \"Name\", field: value...}; a prefab holds {\"root\": object}");
    } else if (!(type = TypeRegistry::Find(typeIt->get<std::string>()))) {
        Error("", "type", "unknown type \"" + typeIt->get<std::string>() + "\"");
    } else if (!type->IsA(Asset::StaticType()) || !type->CanCreate()) {
        Error("", "type", type->Name() + " is not a data asset type");
        // Sends the wrong type down the same way out as an unknown one.
        type = nullptr;
    }
    if (!type) {
        FinishScope(scope);
        return nullptr;
    }
    // Owned here until AddAsset takes it over.
    std::unique_ptr<Object> created(type->Create());
    const auto nameIt = scope.doc.find("name");
    created->SetName(nameIt != scope.doc.end() && nameIt->is_string() ? nameIt->get<std::string>() : StemOf(path));
    if (nameIt != scope.doc.end() && !nameIt->is_string()) Error(created->name(), "name", "expected a text");
    Object& asset = World::Current().AddAsset(std::move(created));
    // Stored before its fields are read, so assets that refer to each other in a circle end here:
    // the second request finds this one instead of loading it again. It may then still be half
    // filled.
    content_.AddAsset(path, asset);
    // The fields stand beside "type" and "name" at the top of the file, so the whole document is
    // queued and those two keys are skipped.
    scope.pending.push_back({&asset, &scope.doc, asset.name(), Skip::AssetKeys});
    scope.checked.emplace_back(&asset, asset.name());
    FinishScope(scope);
    return &asset;
}

// Fits a found object to the type a field expects. Null passes through, as its cause has been
// reported. A scene object given where a component is expected yields its first fitting component;
// the reverse is not done, and a component where an object is expected is an error.
Object* ContentLoader::Pick(Object* found, const TypeInfo& expected, const nlohmann::json* component,
                            const std::string& what) {
    if (!found) return nullptr;
    if (component) {
        if (!component->is_string()) throw ContentError("expected a component type name after \"component\"");
        const std::string name = component->get<std::string>();
        const TypeInfo* type = TypeRegistry::Find(name);
        if (!type || !type->IsA(Component::StaticType())) throw ContentError("unknown component type \"" + name + "\"");
        auto* go = dynamic_cast<GameObject*>(found);
        // A reference to a component leads to its object first, so "component" can pick a sibling
        // of it.
        if (auto* c = dynamic_cast<Component*>(found)) go = &c->gameObject();
        if (!go) throw ContentError(what + " is a " + found->GetType().Name() + ", not a scene object");
        found = FirstComponent(*go, *type);
        if (!found) throw ContentError(what + " has no " + name);
    }
    // Also tests a component chosen by name, which must still be of the type the field expects.
    if (found->GetType().IsA(expected)) return found;
    if (auto* go = dynamic_cast<GameObject*>(found); go && expected.IsA(Component::StaticType()))
        if (Component* c = FirstComponent(*go, expected)) return c;
    throw ContentError(what + " is a " + found->GetType().Name() + ", expected a " + expected.Name());
}

// Turns a reference in a field's value into an object. Mistakes are thrown, and ReadPending adds
// the object and field to the line. A JSON null clears the reference without an error.
Object* ContentLoader::ResolveObject(const nlohmann::json& value, const TypeInfo& expected) {
    static const char* kForms =
        "a reference \"#id\", {\"ref\": \"#id\", \"component\": \"Type\"} or {\"asset\": \"path\"}";
    if (value.is_null()) return nullptr;
    const auto byId = [this](const std::string& ref) -> Object* {
        // The shortest reference is '#' and one character.
        if (ref.size() < 2 || ref.front() != '#')
            throw ContentError(std::string("expected ") + kForms + ", got \"" + ref + "\"");
        // Only ids of the file being read are known, so "#door" in a prefab never finds a door in
        // the scene that uses it. They are complete by now, as values are read after building.
        const Scope& scope = *scopes_.back();
        auto it = scope.ids.find(ref.substr(1));
        if (it == scope.ids.end()) throw ContentError("unknown reference " + ref);
        return it->second;
    };
    if (value.is_string()) return Pick(byId(value.get<std::string>()), expected, nullptr, value.get<std::string>());
    if (!value.is_object()) throw ContentError(std::string("expected ") + kForms);
    for (auto it = value.begin(); it != value.end(); ++it)
        if (it.key() != "ref" && it.key() != "asset" && it.key() != "component")
            throw ContentError("unknown key \"" + it.key() + "\" of a reference (expected ref, asset, component)");
    const auto ref = value.find("ref");
    const auto asset = value.find("asset");
    const auto component = value.find("component");
    const nlohmann::json* componentJson = component == value.end() ? nullptr : &*component;
    // True when both are there or both are absent; exactly one of "ref" and "asset" is wanted.
    if ((ref == value.end()) == (asset == value.end())) throw ContentError(std::string("expected ") + kForms);
    if (ref != value.end()) {
        if (!ref->is_string()) throw ContentError(std::string("expected ") + kForms);
        return Pick(byId(ref->get<std::string>()), expected, componentJson, ref->get<std::string>());
    }
    if (!asset->is_string()) throw ContentError("expected an asset path like \"assets/upgrades/fire\"");
    // A missing file is thrown through here to the field, while a broken one gives null, which
    // Pick hands on.
    return Pick(AssetFor(asset->get<std::string>()), expected, componentJson, asset->get<std::string>());
}

} // namespace ember
