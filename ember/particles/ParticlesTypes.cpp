/*
 * Defines the module's registration function with an empty body, so calling it changes nothing.
 */
#include "ember/particles/ParticlesTypes.h"


namespace ember {

void RegisterParticlesTypes() {

}

} // namespace ember
