// PhysicsSettings: the project's layer names and which layer pairs collide. Process-wide, like the project
// settings they come from; a new World does not reset them (ResetToDefaults does).
#pragma once

#include "ember/math/Vector3.h"

#include <string>

namespace ember {

class PhysicsSettings {
public:
    static constexpr int kLayerCount = 32;
    static constexpr int kDefaultLayer = 0;
    static constexpr int kIgnoreRaycastLayer = 2;

    // Throws std::out_of_range outside 0..31; a name may be given to one layer only (std::invalid_argument).
    static void SetLayerName(int layer, std::string name);
    static const std::string& LayerName(int layer);

    static void SetLayerCollision(int layerA, int layerB, bool collide);
    static bool LayersCollide(int layerA, int layerB);
    // Bits of the layers that `layer` collides with.
    static int CollisionMask(int layer);

    static Vector3 gravity() { return gravity_; }
    static void SetGravity(Vector3 gravity) { gravity_ = gravity; }

    // "Default" and "Ignore Raycast" named, every other layer unnamed, every pair colliding.
    static void ResetToDefaults();

private:
    static inline Vector3 gravity_{0.0f, -9.81f, 0.0f};
};

} // namespace ember
