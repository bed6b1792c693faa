// SplineFollower: keeps its object on a path at a fraction of the path's length, facing along the path. It
// places the object when attached, enabled or given a new fraction; a detached or disabled follower leaves the
// object where it is and only remembers the fraction.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/spline/SplinePath.h"

namespace ember {

class SplineFollower : public Behaviour {
    EMBER_TYPE(SplineFollower, Behaviour)
public:
    SplinePath* path() const { return path_.Get(); }
    // Null detaches.
    void SetPath(SplinePath* path);
    void Detach() { SetPath(nullptr); }
    float fraction() const { return fraction_; }
    // Clamped to 0..1; throws std::invalid_argument for NaN.
    void SetFraction(float fraction);

protected:
    void OnEnable() override;

private:
    void Place();

    Ref<SplinePath> path_;
    float fraction_ = 0;
    bool applyRotation_ = true;
};

} // namespace ember
