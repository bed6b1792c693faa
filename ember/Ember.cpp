/*
 * Makes the types of the engine's modules known through one call, which runs each module's own
 * registration function in a fixed order, core first.
 */
#include "ember/Ember.h"

#include "ember/core/CoreTypes.h"
#include "ember/input/InputTypes.h"
#include "ember/ui/UiTypes.h"
#include "ember/audio/AudioTypes.h"
#include "ember/services/ServicesTypes.h"
#include "ember/physics/PhysicsTypes.h"
#include "ember/particles/ParticlesTypes.h"
#include "ember/nav/NavTypes.h"
#include "ember/anim/AnimTypes.h"
#include "ember/tween/TweenTypes.h"
#include "ember/spline/SplineTypes.h"
#include "ember/camera/CameraTypes.h"
#include "ember/content/ContentTypes.h"
#include "ember/render/RenderTypes.h"

namespace ember {

// Explicit calls keep the order as written here. A new module needs both its header above and its
// call in this list.
void RegisterEngineTypes() {
    RegisterCoreTypes();
    RegisterInputTypes();
    RegisterUiTypes();
    RegisterAudioTypes();
    RegisterServicesTypes();
    RegisterPhysicsTypes();
    RegisterParticlesTypes();
    RegisterNavTypes();
    RegisterAnimTypes();
    RegisterTweenTypes();
    RegisterSplineTypes();
    RegisterCameraTypes();
    RegisterContentTypes();
    RegisterRenderTypes();
}

} // namespace ember
