// EditedLevel: a level (or prefab) file open in the editor. Its text lives in memory until it is saved, as unsaved
// text that every content read sees first, so checking and playing the tree take the edit while the file stays as
// it was. The level is built from the text in the current (frozen) world under a holder, each object with where
// the file writes it. Every edit is a step that can be undone and redone; after each, the whole tree is checked
// again and its errors and warnings go to the objects they name.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/core/Transform.h"
#include "ember/editor/ObjectSource.h"
#include "ember/editor/PrefabDocument.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ember {

class EditedLevel {
public:
    struct Entry {
        Ref<GameObject> object;
        ObjectSource source;
        std::string where; // as error lines name it: "Level1/Meltables/Barrel 1"
        int depth = 0;
        // For each of the object's components, its place among its description's components; -1 where the
        // description writes none of its own (a prefab's object, reached through overrides).
        std::vector<int> written;
    };
    struct Problem {
        std::string line;
        bool error = false;
    };

    // `path` names the file without ".json" ("levels/Level1"). Throws std::runtime_error naming the file when it
    // cannot be read, std::invalid_argument when it holds no prefab.
    EditedLevel(std::filesystem::path root, std::string path, Transform* holder);
    ~EditedLevel();
    EditedLevel(const EditedLevel&) = delete;
    EditedLevel& operator=(const EditedLevel&) = delete;

    const std::string& path() const { return path_; }
    std::string file() const { return path_ + ".json"; }
    const PrefabDocument& document() const { return *document_; }
    const std::vector<Entry>& entries() const { return entries_; }
    const Entry* Find(const GameObject& object) const;
    const Entry* Find(const ObjectSource& source) const;

    // Runs `edit` on the document as one step, then builds and checks the level again. Returns false, leaving
    // everything as it was, when the edit changes nothing or throws (its reason then in `failure`).
    bool Edit(const std::string& what, const std::function<void(PrefabDocument&)>& edit,
              std::string* failure = nullptr);
    bool CanUndo() const { return step_ > 0; }
    bool CanRedo() const { return step_ + 1 < steps_.size(); }
    // What the next undo or redo takes back or does again ("Move Barrel 3").
    const std::string& UndoName() const { return steps_[step_].what; }
    const std::string& RedoName() const { return steps_[step_ + 1].what; }
    void Undo();
    void Redo();

    bool Unsaved() const { return document_->text().Text() != saved_; }
    // Writes the file beside its place and moves it in, so a failed write leaves the old file whole; throws
    // std::runtime_error saying why.
    void Save();

    // Every error and warning of the tree as it stands with the edits, checked when first asked for after a change.
    const std::vector<Problem>& problems() const;
    // Those that name the object (or one of its components), not one of its children.
    std::vector<const Problem*> ProblemsOf(const Entry& entry) const;

private:
    struct Step {
        std::string text;
        std::string what;
    };

    void Show(const std::string& text);
    void Build();
    void Map(GameObject& go, const JsonText::Pointer& desc, int depth, const std::string& where);
    void MapInner(GameObject& go, const JsonText::Pointer& instance, const std::string& prefix, int depth,
                  const std::string& where);
    void Check() const;

    std::filesystem::path root_;
    std::string path_;
    Ref<Transform> holder_;
    std::unique_ptr<PrefabDocument> document_;
    std::string saved_;
    std::vector<Step> steps_;
    std::size_t step_ = 0;
    Ref<GameObject> built_;
    std::vector<Entry> entries_;
    // What validation said of the text shown now; checked again only once asked for, as a whole tree takes a while.
    mutable bool checked_ = false;
    mutable std::vector<Problem> problems_;
    mutable std::vector<int> problemOwner_; // per problem, the entry it names, or -1
};

} // namespace ember
