#include "game/movement/BodyFootprint.h"

#include "ember/math/Mathf.h"
#include "ember/nav/NavMesh.h"

#include <algorithm>

using ember::Vector3;

EMBER_DEFINE_TYPE(BodyFootprint)

void BodyFootprint::Describe(ember::TypeBuilder<BodyFootprint>& type) {
    EMBER_FIELD(type, Editor, center,
                "the middle of the ground the body covers, in metres across (x) and along (z) from its object");
    EMBER_FIELD(type, Editor, size,
                "metres the body covers across (x) and along (z); kept on walkable ground (0: the centre alone)");
}

namespace {

// Pushes that come from points on opposite sides add up, so a body squeezed from both sides is not pushed at all.
struct Push {
    float left = 0, right = 0, back = 0, ahead = 0;
    void Add(Vector3 need) {
        left = std::min(left, need.x);
        right = std::max(right, need.x);
        back = std::min(back, need.z);
        ahead = std::max(ahead, need.z);
    }
    Vector3 Total() const { return {left + right, 0, back + ahead}; }
};

} // namespace

bool BodyFootprint::Overreach(Vector3 position, ember::Quaternion rotation, Vector3& push) const {
    const float radius = ember::NavMesh::agentRadius();
    const float low = center.y - size.y * 0.5f, left = center.x - size.x * 0.5f;
    const Vector3 corners[4] = {
        {left, 0, low}, {left, 0, low + size.y}, {left + size.x, 0, low + size.y}, {left + size.x, 0, low}};
    Push total;
    for (int side = 0; side < 4; ++side) {
        const Vector3 from = corners[side], to = corners[(side + 1) % 4];
        const int steps = std::max(1, ember::Mathf::CeilToInt((to - from).magnitude() / kSpacing));
        for (int step = 0; step < steps; ++step) {
            const Vector3 point = position + rotation * Vector3::Lerp(from, to, static_cast<float>(step) / steps);
            ember::NavMeshHit hit;
            // Most points stand well on the ground, and the small search answers those cheaply.
            if (ember::NavMesh::SamplePosition(point, radius + kTolerance, hit)) continue;
            if (!ember::NavMesh::SamplePosition(point, radius + kMaxPush, hit)) return false;
            Vector3 flat = hit.position - point;
            flat.y = 0;
            const float across = flat.magnitude();
            if (across < 1e-4f) return false; // the mesh is above or below it: a block's top, not the ground
            total.Add(flat * ((hit.distance - radius) / across));
        }
    }
    push = total.Total();
    return true;
}

bool BodyFootprint::Fits(Vector3 position, ember::Quaternion rotation) const {
    Vector3 push;
    return Overreach(position, rotation, push) && push == Vector3::zero();
}

bool BodyFootprint::Fit(Vector3& position, ember::Quaternion rotation) const {
    const Vector3 start = position;
    // A corner takes two pushes at most, one off each wall; a third finds nothing left or gives up.
    for (int tries = 0; tries < 3; ++tries) {
        Vector3 push;
        if (!Overreach(position, rotation, push)) return false;
        if (push == Vector3::zero()) return true;
        position += push;
        if ((position - start).magnitude() > kMaxPush) return false;
    }
    return Fits(position, rotation);
}
