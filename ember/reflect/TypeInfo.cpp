/*
 * Answers type, field and method queries along the chain of base types, and refines the field
 * added last, so a mark or need must directly follow its field.
 */
#include "ember/reflect/TypeInfo.h"

#include <stdexcept>

namespace ember {

bool TypeInfo::IsA(const TypeInfo& other) const {
    const TypeInfo* t = this;
    // From depth 3 to depth 1 this climbs two steps; a shallower type climbs none and compares
    // unequal.
    for (int steps = depth_ - other.depth_; steps > 0; --steps) t = t->base_;
    return t == &other;
}

// The pointers refer into the types' own vectors, so adding a field later can invalidate them.
std::vector<const FieldInfo*> TypeInfo::AllFields() const {
    std::vector<const FieldInfo*> all;
    if (base_) all = base_->AllFields();
    for (const FieldInfo& f : fields_) all.push_back(&f);
    return all;
}

// Searches the type itself first, so its own field hides a base field of the same name.
const FieldInfo* TypeInfo::FindField(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const FieldInfo& f : t->fields_)
            if (f.name == name) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view name) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        for (const MethodInfo& m : t->methods_)
            if (m.name == name) return &m;
    return nullptr;
}

void TypeInfo::MarkLastFieldRequired() {
    if (fields_.empty() || !fields_.back().editor)
        throw std::logic_error(name_ + ": only an editor field can be marked required");
    fields_.back().required = true;
}

void TypeInfo::AddNeedToLastField(ComponentNeed need) {
    // rfind at position 0 tests the prefix, so a "list of ..." field is refused too.
    if (fields_.empty() || !fields_.back().editor || fields_.back().codec->TypeName().rfind("reference to ", 0) != 0)
        throw std::logic_error(name_ + ": only an editor-set reference can need a component on its object");
    fields_.back().needs.push_back(need);
}

} // namespace ember
