/*
 * ResetTransform sets no velocity and ResetVelocity sets no position, so bringing a body to rest
 * at the origin takes both calls.
 */
#include "game/framework/helpers/RigidbodyExtensions.h"

#include "ember/physics/Rigidbody.h"

void RigidbodyExtensions::ResetVelocity(ember::Rigidbody& rigidbody) {
    rigidbody.SetVelocity(ember::Vector3::zero());
    rigidbody.SetAngularVelocity(ember::Vector3::zero());
}

void RigidbodyExtensions::ResetTransform(ember::Rigidbody& rigidbody) {
    rigidbody.SetPosition(ember::Vector3::zero());
    rigidbody.SetRotation(ember::Quaternion::identity());
}
