// RigidbodyExtensions: stops a physics body, or puts the body itself (not its object) back at the origin.
#pragma once

namespace ember {
class Rigidbody;
}

class RigidbodyExtensions {
public:
    RigidbodyExtensions() = delete;
    // Linear velocity zero, then angular velocity zero.
    static void ResetVelocity(ember::Rigidbody& rigidbody);
    // Body position at the origin, then body rotation identity; the object follows at the next physics step.
    static void ResetTransform(ember::Rigidbody& rigidbody);
};
