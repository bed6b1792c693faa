/*
 * Turns a 2D outline into a prism with two flat caps and one quad per edge. Build checks the
 * outline, brings it into counter-clockwise order and only then triangulates it, because the ear
 * test and the outward side normals both rely on that order. Caps and sides add their own
 * vertices, so every face keeps a flat normal.
 */
#include "ember/mesh/ExtrusionMesh.h"

#include "ember/mesh/MeshBuilder.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ember {

namespace {

// The crossing check and the ear clipping grow with the square of the points; a low-poly outline needs few.
constexpr std::size_t kMaxOutlinePoints = 256;

// Twice the signed area of the triangle the two vectors span: positive when b lies
// counter-clockwise of a, zero when they are parallel.
float Cross(glm::vec2 a, glm::vec2 b) { return a.x * b.y - a.y * b.x; }

// Expects a, b, c counter-clockwise. A point exactly on an edge counts as inside.
bool Inside(glm::vec2 p, glm::vec2 a, glm::vec2 b, glm::vec2 c) {
    return Cross(b - a, p - a) >= 0.0f && Cross(c - b, p - b) >= 0.0f && Cross(a - c, p - c) >= 0.0f;
}

// True only when each segment's ends lie strictly on opposite sides of the other. Segments that
// merely touch, or overlap on one line, give a zero product and do not count as crossing.
bool SegmentsCross(glm::vec2 a, glm::vec2 b, glm::vec2 c, glm::vec2 d) {
    const float abc = Cross(b - a, c - a), abd = Cross(b - a, d - a);
    const float cda = Cross(d - c, a - c), cdb = Cross(d - c, b - c);
    return ((abc > 0.0f && abd < 0.0f) || (abc < 0.0f && abd > 0.0f)) &&
           ((cda > 0.0f && cdb < 0.0f) || (cda < 0.0f && cdb > 0.0f));
}

bool CrossesItself(const std::vector<glm::vec2>& points) {
    const std::size_t n = points.size();
    // Neighbouring edges share a corner and are skipped: j starts two past i, and the modulo test
    // drops the closing pair. With 4 points, edge 3 is not tested against edge 0, since (3 + 1) %
    // 4 is 0.
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 2; j < n; ++j)
            if ((j + 1) % n != i && SegmentsCross(points[i], points[(i + 1) % n], points[j], points[(j + 1) % n]))
                return true;
    return false;
}

// Ear clipping of a counter-clockwise simple polygon: corners as index triples into `points`.
std::vector<std::array<std::size_t, 3>> Triangulate(const std::vector<glm::vec2>& points) {
    std::vector<std::size_t> left(points.size());
    for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
    std::vector<std::array<std::size_t, 3>> triangles;
    // Each round cuts one corner off the remaining ring, so the loop ends with exactly three
    // corners or throws when no corner can be cut.
    while (left.size() > 3) {
        bool clipped = false;
        for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
            const std::size_t ia = left[(i + left.size() - 1) % left.size()];
            const std::size_t ib = left[i];
            const std::size_t ic = left[(i + 1) % left.size()];
            const glm::vec2 a = points[ia], b = points[ib], c = points[ic];
            const float turn = Cross(b - a, c - b);
            if (turn < 0.0f) continue; // a reflex corner is no ear
            bool empty = true;
            for (const std::size_t other : left) {
                if (other == ia || other == ib || other == ic) continue;
                // Points at the same position as a corner do not block the ear. Inside counts the
                // border as inside, so an outline that visits one point twice would otherwise find
                // its ears blocked by the duplicate.
                if (points[other] != a && points[other] != b && points[other] != c && Inside(points[other], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            // A straight corner (turn 0) is dropped without a triangle, which would have no area.
            if (turn > 0.0f) triangles.push_back({ia, ib, ic});
            left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (!clipped) throw std::invalid_argument("the outline crosses itself");
    }
    triangles.push_back({left[0], left[1], left[2]});
    return triangles;
}

} // namespace

EMBER_DEFINE_TYPE(ExtrusionMesh)

void ExtrusionMesh::Describe(TypeBuilder<ExtrusionMesh>& type) {
    EMBER_FIELD(type, Editor, outline_, "the [x, y] points, in metres, of the shape pushed out along z");
    EMBER_FIELD(type, Editor, depth_, "metres the outline is pushed out along z, centred on 0");
}

MeshData ExtrusionMesh::Build() const {
    if (outline_.size() < 3) throw std::invalid_argument("an outline needs at least three [x, y] points");
    if (outline_.size() > kMaxOutlinePoints)
        throw std::invalid_argument(
            fmt::format("an outline has at most {} points, got {}", kMaxOutlinePoints, outline_.size()));
    // Written as a negation so that NaN is refused too.
    if (!(depth_ > 0.0f)) throw std::invalid_argument(fmt::format("depth must be above 0, got {}", depth_));
    std::vector<glm::vec2> points;
    for (const Vector2& p : outline_) points.emplace_back(p.x, p.y);
    float twiceArea = 0.0f;
    // Shoelace sum, positive for counter-clockwise order: the unit square (0,0), (1,0), (1,1),
    // (0,1) gives 0 + 1 + 1 + 0 = 2, twice its area.
    for (std::size_t i = 0; i < points.size(); ++i) twiceArea += Cross(points[i], points[(i + 1) % points.size()]);
    if (CrossesItself(points)) throw std::invalid_argument("the outline crosses itself");
    if (std::abs(twiceArea) < 1.0e-9f) throw std::invalid_argument("the outline encloses nothing");
    if (twiceArea < 0.0f) std::reverse(points.begin(), points.end());

    MeshBuilder builder;
    const float half = 0.5f * depth_;
    for (const float z : {-half, half}) {
        const glm::vec3 normal(0.0f, 0.0f, z < 0.0f ? -1.0f : 1.0f);
        std::vector<std::uint32_t> cap;
        for (const glm::vec2& p : points) cap.push_back(builder.Vertex({p, z}, normal));
        // Both caps pass their corners in the same order; only the normal tells the front from the
        // back.
        for (const auto& [a, b, c] : Triangulate(points)) builder.Triangle(cap[a], cap[b], cap[c], normal);
    }
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2 a = points[i];
        const glm::vec2 b = points[(i + 1) % points.size()];
        // A repeated point makes an edge of no length, whose normal would come out as NaN.
        if (glm::length(b - a) < 1.0e-6f) continue;
        // Counter-clockwise: outside is to the right of each edge.
        const glm::vec2 out = glm::normalize(glm::vec2(b.y - a.y, a.x - b.x));
        // For the edge (0, 0) to (1, 0) at the bottom of a shape, out is (0, -1), pointing away
        // from it.
        const glm::vec3 normal(out, 0.0f);
        builder.Quad(builder.Vertex({a, -half}, normal), builder.Vertex({b, -half}, normal),
                     builder.Vertex({b, half}, normal), builder.Vertex({a, half}, normal), normal);
    }
    return builder.Take();
}

} // namespace ember
