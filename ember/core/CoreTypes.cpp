/*
 * Registers the core types in one call, with Component listed before Transform and Behaviour.
 */
#include "ember/core/CoreTypes.h"

#include "ember/core/Asset.h"
#include "ember/core/Behaviour.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"

namespace ember {

void RegisterCoreTypes() {
    RegisterTypes<Object, GameObject, Component, Transform, Behaviour, Asset>();
}

} // namespace ember
