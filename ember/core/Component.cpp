/*
 * Forwards to the owning GameObject, so these calls need gameObject_, null at first, to be set.
 */
#include "ember/core/Component.h"

namespace ember {

EMBER_DEFINE_TYPE(Component)

void Component::Describe(TypeBuilder<Component>&) {}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::tag() const { return gameObject_->tag(); }

bool Component::CompareTag(std::string_view tag) const { return gameObject_->CompareTag(tag); }

} // namespace ember
