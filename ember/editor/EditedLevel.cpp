/*
 * Keeps a file's text, the parsed document and the objects built from it in step. Each change goes
 * through Show, which parses the text, publishes it as unsaved, rebuilds the objects and marks the
 * problem list as out of date. Undo steps are whole texts, so undoing or redoing is just showing
 * another one. The build pairs each object with its place in the description, and validation
 * messages are later matched to objects by that place. Since a rebuild replaces the entries and
 * the document, pointers and references into them last only until the next change.
 */
#include "ember/editor/EditedLevel.h"

#include "ember/content/ContentLoader.h"
#include "ember/content/LoadedContent.h"
#include "ember/core/World.h"
#include "ember/reflect/ContentFile.h"
#include "ember/reflect/UnsavedFiles.h"

#include <fstream>
#include <stdexcept>

namespace ember {

namespace {

using Pointer = JsonText::Pointer;

// For each component of the object, its place among those the description writes: matched by type in order, as
// the loader adds them (one it refused is missing from the object).
std::vector<int> WrittenComponents(const GameObject& go, const nlohmann::json& desc) {
    std::vector<int> written(go.components().size(), -1);
    const auto components = desc.find("components");
    if (components == desc.end() || !components->is_array()) return written;
    // The search resumes after the last match, so two components of one type get different places.
    // With components A, B and a description of A, X, B, where X was refused, the result is 0 and
    // 2.
    std::size_t next = 0;
    for (std::size_t k = 0; k < go.components().size(); ++k) {
        const std::string& type = go.components()[k]->GetType().Name();
        std::size_t j = next;
        while (j < components->size() && !((*components)[j].is_object() && (*components)[j].value("type", "") == type))
            ++j;
        // No match leaves -1 and does not move next, so later components can still find theirs.
        if (j == components->size()) continue;
        written[k] = static_cast<int>(j);
        next = j + 1;
    }
    return written;
}

} // namespace

EditedLevel::EditedLevel(std::filesystem::path root, std::string path, Transform* holder)
    : root_(std::move(root)), path_(std::move(path)), holder_(holder) {
    std::string text;
    if (const std::string problem = ContentFile::Read(root_, file(), text); !problem.empty())
        throw std::runtime_error(file() + ": " + problem);
    try {
        // Show parses the text again; this first parse is here so that a bad file is reported with
        // its name.
        document_ = std::make_unique<PrefabDocument>(text);
    } catch (const std::invalid_argument& e) {
        throw std::invalid_argument(file() + ": " + e.what());
    }
    saved_ = text;
    // The first step is the text as read. It has no name because there is nothing before it to
    // undo to.
    steps_.push_back({text, {}});
    Show(text);
}

// Drops the in-memory text, so content reads see the file on disk again once the level is closed.
EditedLevel::~EditedLevel() { UnsavedFiles::Clear(root_, file()); }

// The result points into entries_ and is valid until the next rebuild. Null means the object is
// not part of this level.
const EditedLevel::Entry* EditedLevel::Find(const GameObject& object) const {
    for (const Entry& entry : entries_)
        if (entry.object.Get() == &object) return &entry;
    return nullptr;
}

// Both the description's place and the inner path must match. Inner paths are made of names, so
// for siblings of the same name inside an instance the first one is returned.
const EditedLevel::Entry* EditedLevel::Find(const ObjectSource& source) const {
    for (const Entry& entry : entries_)
        if (entry.source == source) return &entry;
    return nullptr;
}

bool EditedLevel::Edit(const std::string& what, const std::function<void(PrefabDocument&)>& edit,
                       std::string* failure) {
    // The edit works on a copy, so one that throws halfway leaves the document, the steps and the
    // built objects untouched.
    PrefabDocument changed = *document_;
    try {
        edit(changed);
    } catch (const std::exception& e) {
        if (failure) *failure = e.what();
        return false;
    }
    // An edit that leaves the text the same adds no step and rebuilds nothing; failure is not
    // filled in this case.
    if (changed.text().Text() == document_->text().Text()) return false;
    // A new edit drops the steps that could have been redone. With four steps and step_ at 1, the
    // list shrinks to two, the new text becomes the third and step_ moves to 2.
    steps_.resize(step_ + 1);
    steps_.push_back({changed.text().Text(), what});
    ++step_;
    Show(steps_[step_].text);
    return true;
}

void EditedLevel::Undo() {
    if (!CanUndo()) return;
    --step_;
    Show(steps_[step_].text);
}

void EditedLevel::Redo() {
    if (!CanRedo()) return;
    ++step_;
    Show(steps_[step_].text);
}

void EditedLevel::Save() {
    const std::filesystem::path target = root_ / file();
    // The temporary file sits in the same folder, so moving it into place is a rename and not a
    // copy between drives.
    const std::filesystem::path beside = target.string() + ".saving";
    const std::string& text = document_->text().Text();
    {
        // Binary mode keeps line endings exactly as the document has them.
        std::ofstream out(beside, std::ios::binary | std::ios::trunc);
        out << text;
        // Closing flushes what is still buffered, so a full disk may show only now; the stream is
        // tested after this.
        out.close();
        if (!out) {
            std::error_code ignored;
            std::filesystem::remove(beside, ignored);
            throw std::runtime_error("cannot write " + beside.string());
        }
    }
    std::error_code ec;
    std::filesystem::rename(beside, target, ec);
    if (ec) {
        std::filesystem::remove(beside, ec);
        throw std::runtime_error("cannot replace " + target.string() + ": " + ec.message());
    }
    // Unsaved compares against this text, so it is updated only after the rename has succeeded.
    saved_ = text;
}

const std::vector<EditedLevel::Problem>& EditedLevel::problems() const {
    if (!checked_) Check();
    return problems_;
}

std::vector<const EditedLevel::Problem*> EditedLevel::ProblemsOf(const Entry& entry) const {
    if (!checked_) Check();
    std::vector<const Problem*> found;
    // The index comes from the entry's address, so the entry must be an element of entries_ and
    // not a copy.
    const int index = static_cast<int>(&entry - entries_.data());
    for (std::size_t i = 0; i < problems_.size(); ++i)
        if (problemOwner_[i] == index) found.push_back(&problems_[i]);
    return found;
}

// The order matters: parsing comes first, so text that cannot be parsed throws before anything is
// replaced, and the unsaved text is set before Build because the loader reads the level by its
// path. Validation waits until problems are asked for.
void EditedLevel::Show(const std::string& text) {
    document_ = std::make_unique<PrefabDocument>(text);
    UnsavedFiles::Set(root_, file(), text);
    Build();
    checked_ = false;
}

void EditedLevel::Build() {
    World& world = World::Current();
    // The old objects go before the new ones are made, so the level is not in the world twice.
    if (GameObject* old = built_.Get()) world.DestroyImmediate(*old);
    entries_.clear();
    LoadedContent& content = world.Service<LoadedContent>();
    // Removes the template made from the previous text before the loader makes one from the
    // current text.
    content.RemoveTemplate(path_);
    ContentLoader loader(root_);
    GameObject* prefab = loader.LoadPrefab(path_);
    // If the loader makes nothing, the entries stay empty and the panels have no object to show.
    if (!prefab) return;
    GameObject& level = world.Instantiate(*prefab, holder_.Get());
    level.SetName(prefab->name());
    built_ = Ref<GameObject>(level);
    const nlohmann::json& root = document_->Describe(PrefabDocument::Root());
    // The root's place is its written name or, without one, the name taken from the path, so that
    // it matches the start of error lines.
    Map(level, PrefabDocument::Root(), 0,
        root.contains("name") ? ContentLoader::PlaceOf(root) : PrefabDocument::NameOf(path_));
}

void EditedLevel::Map(GameObject& go, const Pointer& desc, int depth, const std::string& where) {
    const nlohmann::json& d = document_->Describe(desc);
    entries_.push_back({Ref<GameObject>(go), {desc, {}}, where, depth, {}});
    if (document_->IsInstance(desc)) {
        // An instance's components come from its prefab, so none has a place in this description.
        // Its children are mapped by name path under the same description pointer.
        entries_.back().written.assign(go.components().size(), -1);
        MapInner(go, desc, {}, depth + 1, where);
        return;
    }
    entries_.back().written = WrittenComponents(go, d);
    const auto children = d.find("children");
    if (children == d.end() || !children->is_array()) return;
    const LoadedContent& content = World::Current().Service<LoadedContent>();
    // Counts the children that were built, while j counts the written ones. If the second of three
    // names an unknown prefab, the third (j = 2) is paired with built child 1, which relies on the
    // loader building children in written order.
    int built = 0;
    for (std::size_t j = 0; j < children->size() && built < go.transform().childCount(); ++j) {
        const nlohmann::json& child = (*children)[j];
        // What the loader refused to build has no object to stand for.
        if (!child.is_object()) continue;
        if (const auto prefab = child.find("prefab");
            prefab != child.end() && !(prefab->is_string() && content.FindTemplate(*prefab)))
            continue;
        GameObject& object = go.transform().GetChild(built++).gameObject();
        Map(object, desc / "children" / j, depth + 1, where + "/" + ContentLoader::PlaceOf(child));
    }
}

void EditedLevel::MapInner(GameObject& go, const Pointer& instance, const std::string& prefix, int depth,
                           const std::string& where) {
    for (int i = 0; i < go.transform().childCount(); ++i) {
        GameObject& child = go.transform().GetChild(i).gameObject();
        // The path starts below the instance's root, for example "Body/Lid", and is the key under
        // which overrides are looked up.
        const std::string path = prefix + child.name();
        entries_.push_back({Ref<GameObject>(child),
                            {instance, path},
                            where + "/" + child.name(),
                            depth,
                            std::vector<int>(child.components().size(), -1)});
        MapInner(child, instance, path + "/", depth + 1, where + "/" + child.name());
    }
}

void EditedLevel::Check() const {
    // This is const and fills mutable members, since it runs when the problems are first read.
    checked_ = true;
    std::vector<std::string> warnings;
    const std::vector<std::string> errors = ContentLoader::Validate(root_, &warnings);
    problems_.clear();
    problemOwner_.clear();
    const std::string prefix = file() + ": ";
    // Errors are listed before warnings.
    for (const bool error : {true, false})
        for (const std::string& line : error ? errors : warnings) {
            problems_.push_back({line, error});
            // The object with the longest place the line begins with, followed by its component or message.
            int owner = -1;
            std::size_t longest = 0;
            if (line.starts_with(prefix))
                for (std::size_t i = 0; i < entries_.size(); ++i) {
                    const std::string& where = entries_[i].where;
                    const std::size_t end = prefix.size() + where.size();
                    // The place must end the line or be followed by a colon, so "Level1/Barrel"
                    // does not claim a line about "Level1/Barrel 1". Of two objects with the same
                    // place, the first keeps the line.
                    if (where.size() > longest && line.compare(prefix.size(), where.size(), where) == 0 &&
                        (line.size() == end || line[end] == ':')) {
                        owner = static_cast<int>(i);
                        longest = where.size();
                    }
                }
            // A line about the file as a whole belongs to its root.
            if (owner < 0 && line.starts_with(prefix) && !entries_.empty()) owner = 0;
            // Pushed once per problem, so both lists share their indices. Lines about other files
            // keep -1 and belong to no entry.
            problemOwner_.push_back(owner);
        }
}

} // namespace ember
