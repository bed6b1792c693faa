#include "ember/anim/AnimatorBlendTree.h"

#include <algorithm>

namespace ember {

void AnimatorBlendTree::Weigh(Vector2 point, std::vector<float>& weights) const {
    weights.assign(motions.size(), 0.0f);
    float total = 0.0f;
    for (size_t i = 0; i < motions.size(); ++i) {
        const Vector2 from = motions[i].position;
        const Vector2 toPoint = point - from;
        float weight = 1.0f;
        for (size_t j = 0; j < motions.size() && weight > 0.0f; ++j) {
            if (j == i) continue;
            const Vector2 toOther = motions[j].position - from;
            // How far the point has gone from this pose towards the other, 0 at this pose and 1 at the other.
            const float along = Vector2::Dot(toPoint, toOther) / Vector2::Dot(toOther, toOther);
            weight = std::min(weight, std::clamp(1.0f - along, 0.0f, 1.0f));
        }
        weights[i] = weight;
        total += weight;
    }
    if (total <= 0.0f) return;
    for (float& weight : weights) weight /= total;
}

Quaternion AnimatorBlendTree::Evaluate(Vector2 point, std::vector<float>& weights) const {
    Weigh(point, weights);
    Quaternion sum(0.0f, 0.0f, 0.0f, 0.0f);
    Quaternion first = Quaternion::identity();
    bool seen = false;
    for (size_t i = 0; i < motions.size(); ++i) {
        if (weights[i] <= 0.0f) continue;
        Quaternion q = Quaternion::Euler(motions[i].rotation);
        // q and -q are one rotation: sum on one side so opposite signs do not cancel.
        if (!seen) {
            first = q;
            seen = true;
        } else if (Quaternion::Dot(first, q) < 0.0f) {
            q = Quaternion(-q.x, -q.y, -q.z, -q.w);
        }
        sum = Quaternion(sum.x + q.x * weights[i], sum.y + q.y * weights[i], sum.z + q.z * weights[i],
                         sum.w + q.w * weights[i]);
    }
    return seen ? sum.normalized() : Quaternion::identity();
}

} // namespace ember
