/*
 * Under an unrotated, unscaled parent at (5, 0, 0), ResetTransform lands at world (0, 0, 0) and
 * ResetLocalTransform at (5, 0, 0).
 */
#include "game/framework/helpers/TransformExtensions.h"

#include "ember/core/Transform.h"

void TransformExtensions::ResetTransform(ember::Transform& transform) {
    transform.SetPosition(ember::Vector3::zero());
    transform.SetRotation(ember::Quaternion::identity());
}

void TransformExtensions::ResetLocalTransform(ember::Transform& transform) {
    transform.SetLocalPosition(ember::Vector3::zero());
    transform.SetLocalRotation(ember::Quaternion::identity());
}
