/*
 * Walks a record's fields, base type first, through their codecs: editor fields become visitor
 * members, while remapping reaches runtime fields too.
 */
#include "ember/reflect/FieldTraits.h"

namespace ember::detail {

// The members point into `record`, so they must not outlive it.
std::vector<FieldVisitor::Member> RecordMembers(const TypeInfo& type, void* record) {
    std::vector<FieldVisitor::Member> members;
    for (const FieldInfo* f : type.AllFields())
        if (f->editor) members.push_back({f->name, f->codec, f->access(record)});
    return members;
}

void RemapRecordFields(const TypeInfo& type, void* record, const ObjectRemap& remap) {
    for (const FieldInfo* f : type.AllFields()) f->codec->Remap(f->access(record), remap);
}

} // namespace ember::detail
