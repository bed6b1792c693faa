/*
 * Gives each object a table slot and a rising instance id, and frees the slot on destruction.
 */
#include "ember/core/Object.h"

namespace ember {

namespace {
int nextInstanceId = 1;
}

Object::Object() : handle_(ObjectTable::Add(this)), instanceId_(nextInstanceId++) {}

Object::~Object() { ObjectTable::Remove(handle_); }

EMBER_DEFINE_TYPE(Object)

void Object::Describe(TypeBuilder<Object>&) {}

} // namespace ember
