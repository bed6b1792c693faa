/*
 * RegisterPhysicsTypes has an empty body, so calling it changes nothing.
 */
#include "ember/physics/PhysicsTypes.h"


namespace ember {

void RegisterPhysicsTypes() {

}

} // namespace ember
