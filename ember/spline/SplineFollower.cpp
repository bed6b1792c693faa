/*
 * Puts an object at a fraction of a SplinePath's length. Setting the path, setting the fraction
 * and enabling all end in Place, which asks the path for position and direction; a path that
 * changes later moves the object only at the next such call.
 */
#include "ember/spline/SplineFollower.h"

#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"

#include <cmath>
#include <stdexcept>

namespace ember {

EMBER_DEFINE_TYPE(ember::SplineFollower)

void SplineFollower::Describe(TypeBuilder<SplineFollower>& type) {
    EMBER_FIELD(type, Editor, path_, "the path the object is placed on");
    EMBER_FIELD(type, Editor, fraction_, "where on the path, from 0 (its start) to 1 (its end)");
    EMBER_FIELD(type, Editor, applyRotation_, "whether the object turns to face along the path");
}

void SplineFollower::SetPath(SplinePath* path) {
    path_ = path;
    Place();
}

void SplineFollower::SetFraction(float fraction) {
    if (std::isnan(fraction))
        throw std::invalid_argument("SplineFollower on '" + gameObject().name() + "': fraction is NaN");
    fraction_ = Mathf::Clamp01(fraction);
    Place();
}

void SplineFollower::OnEnable() { Place(); }

void SplineFollower::Place() {
    const SplinePath* path = path_.Get();
    if (!path || !isActiveAndEnabled()) return;
    Vector3 position, direction;
    path->Evaluate(fraction_, position, direction);
    // A path without length yields a zero direction, which gives nothing to face along, so the
    // object keeps its rotation.
    if (applyRotation_ && direction != Vector3::zero())
        transform().SetPositionAndRotation(position, Quaternion::LookRotation(direction));
    else
        transform().SetPosition(position);
}

} // namespace ember
