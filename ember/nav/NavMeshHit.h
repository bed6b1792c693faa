// NavMeshHit: the result of a navigation-mesh query.
#pragma once

#include "ember/math/Vector3.h"

namespace ember {

struct NavMeshHit {
    Vector3 position;
    float distance = 0;
    bool hit = false;
};

} // namespace ember
