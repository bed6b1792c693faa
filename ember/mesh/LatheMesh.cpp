/*
 * Sweeps a [radius, height] outline round the y axis into triangles. Build first extends the
 * profile so that it closes on the axis or on itself, then takes the sign of the enclosed area to
 * learn which side is outward, and last emits one quad per facet for each pair of neighbouring
 * points. MeshBuilder gathers the quads, and Mesh::data keeps the result.
 */
#include "ember/mesh/LatheMesh.h"

#include "ember/math/Mathf.h"
#include "ember/mesh/MeshBuilder.h"
#include "ember/mesh/MeshData.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/gtc/constants.hpp>
#include <glm/vec2.hpp>

#include <cmath>
#include <stdexcept>

namespace ember {

namespace {

constexpr int kMinSegments = 3;
constexpr int kMaxSegments = 64;

// Our angle round the axis: 0 at +z, growing toward +x.
glm::vec3 Around(float angle, float radius, float y) {
    return {radius * Mathf::Sin(angle), y, radius * Mathf::Cos(angle)};
}

} // namespace

EMBER_DEFINE_TYPE(LatheMesh)

void LatheMesh::Describe(TypeBuilder<LatheMesh>& type) {
    EMBER_FIELD(type, Editor, profile_,
                "the [radius, height] points, in metres, of the outline turned round the y axis");
    EMBER_FIELD(type, Editor, segments_, "facets round the turned shape");
    EMBER_FIELD(type, Editor, smooth_, "whether the facets are shaded as one round surface rather than flat");
}

MeshData LatheMesh::Build() const {
    if (profile_.size() < 2) throw std::invalid_argument("a lathe profile needs at least two [radius, height] points");
    if (segments_ < kMinSegments || segments_ > kMaxSegments)
        throw std::invalid_argument(
            fmt::format("segments must be {}..{}, got {}", kMinSegments, kMaxSegments, segments_));
    const bool ring = profile_.size() > 2 && profile_.front() == profile_.back();
    std::vector<glm::vec2> points;
    // An end with a radius above 0 gains an axis point at its own height, and the segment between
    // them sweeps the flat cap: [1, 0], [1, 2] becomes (0, 0), (1, 0), (1, 2), (0, 2).
    if (!ring && profile_.front().x > 0.0f) points.emplace_back(0.0f, profile_.front().y);
    for (const Vector2& p : profile_) {
        // The negated >= also rejects NaN, which a plain p.x < 0 would let through.
        if (!(p.x >= 0.0f)) throw std::invalid_argument(fmt::format("radius {} is below 0", p.x));
        points.emplace_back(p.x, p.y);
    }
    if (!ring && profile_.back().x > 0.0f) points.emplace_back(0.0f, profile_.back().y);

    // Outward is to the right of a profile that runs counter-clockwise with the axis closing it; one drawn the other
    // way round turns every normal.
    float twiceArea = 0.0f;
    // No closing term is needed: with both ends on the axis it is zero, and a ring already repeats
    // its first point. The cylinder above sums to 0 + 2 + 2 = 4, twice its 1 by 2 section.
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
        twiceArea += points[i].x * points[i + 1].y - points[i + 1].x * points[i].y;
    if (std::fabs(twiceArea) < 1.0e-9f) throw std::invalid_argument("the lathe profile encloses nothing");
    // Every profile segment is a band of four corners and two triangles per facet.
    const std::size_t bands = (points.size() - 1) * static_cast<std::size_t>(segments_);
    MeshData::CheckSize(4 * bands, 6 * bands, "the lathe");
    const float side = twiceArea > 0.0f ? 1.0f : -1.0f;

    MeshBuilder builder;
    const float step = glm::two_pi<float>() / static_cast<float>(segments_);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[i + 1];
        // A segment this short has no direction to normalize, and one lying along the axis sweeps
        // no surface.
        if (glm::length(b - a) < 1.0e-6f || (a.x == 0.0f && b.x == 0.0f)) continue;
        const glm::vec2 n = side * glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
        const auto normalAt = [&](float angle) { return Around(angle, n.x, n.y); };
        for (int s = 0; s < segments_; ++s) {
            const float a0 = step * static_cast<float>(s);
            const float a1 = step * static_cast<float>(s + 1);
            const glm::vec3 corners[4] = {Around(a0, a.x, a.y), Around(a1, a.x, a.y), Around(a1, b.x, b.y),
                                          Around(a0, b.x, b.y)};
            // The normal at mid-facet also tells the builder which way to wind the quad, even when
            // the shading is smooth.
            const glm::vec3 flat = normalAt(0.5f * (a0 + a1));
            const glm::vec3 normals[4] = {normalAt(a0), normalAt(a1), normalAt(a1), normalAt(a0)};
            std::uint32_t v[4];
            for (int k = 0; k < 4; ++k) v[k] = builder.Vertex(corners[k], smooth_ ? normals[k] : flat);
            builder.Quad(v[0], v[1], v[2], v[3], flat);
        }
    }
    return builder.Take();
}

} // namespace ember
