// FieldInfo: one registered field: its name, whether the editor sets it (copied by cloning, read from
// content) or it is runtime state (left at its constructor default), what it means to a designer, and how to reach
// and handle it.
#pragma once

#include "ember/reflect/ComponentNeed.h"
#include "ember/reflect/FieldCodec.h"

#include <functional>
#include <string>
#include <vector>

namespace ember {

struct FieldInfo {
    std::string name;
    bool editor = true;
    // For an editor field: one line of what it does and in what unit, as `meltfire types` and the editor show it.
    std::string meaning;
    // Used by the game without a null check, so content must set it: validation reports it when unset.
    bool required = false;
    // What the game takes from the object a reference names, or from its parent.
    std::vector<ComponentNeed> needs;
    const FieldCodec* codec = nullptr;
    // Owner pointer (the object, or the record for a plain record type) to the field's address.
    std::function<void*(void* owner)> access;
};

} // namespace ember
