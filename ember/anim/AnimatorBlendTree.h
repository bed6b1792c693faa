// AnimatorBlendTree: a 2D blend of rotation poses held by a state (an aiming gun, a turning head). Two float
// parameters give a point; each pose weighs by how near the point is to its position (gradient bands: a pose
// weighs nothing once the point lies past any other pose, and a point on a pose gives that pose alone), and the
// object at `path` under the Animator's (empty: the Animator's own) takes the weighted rotation. Without motions
// the state blends nothing.
#pragma once

#include "ember/anim/AnimatorBlendMotion.h"
#include "ember/math/Quaternion.h"
#include "ember/reflect/TypeMacros.h"

#include <string>
#include <vector>

namespace ember {

struct AnimatorBlendTree {
    std::string parameterX;
    std::string parameterY;
    std::string path;
    std::vector<AnimatorBlendMotion> motions;
    EMBER_RECORD(AnimatorBlendTree)

    // Each motion's weight at `point`, summing to 1; `weights` is reused storage. Motions at one position are the
    // controller's fault and are refused when it compiles.
    void Weigh(Vector2 point, std::vector<float>& weights) const;
    // The rotations of the motions, weighted at `point`.
    Quaternion Evaluate(Vector2 point, std::vector<float>& weights) const;
};

} // namespace ember
