/*
 * Checks, samples, merges and melts the parallel arrays of a mesh. The molten form is stored as
 * offsets from the solid one, so sampling at a blend weight is the solid value plus a share of the
 * offset. GenerateMoltenForm derives those offsets from the positions, normals and triangles, and
 * relies on Validate having proved the indices first. Append drops them, so a merged mesh needs
 * its molten form generated after the last part is in.
 */
#include "ember/mesh/MeshData.h"

#include <fmt/format.h>
#include <glm/geometric.hpp>

#include <cmath>
#include <limits>
#include <map>
#include <stdexcept>
#include <tuple>

namespace ember {

namespace {

// A puddle keeps a tenth of the height; its rim runs out to 2.2 times the footprint, its top to 1.4 times.
constexpr float kPuddleHeight = 0.1f;
constexpr float kTopSpread = 1.4f;
constexpr float kBaseSpread = 2.2f;

void CheckWeight(float weight) {
    if (!MeshData::IsBlendWeightValid(weight))
        throw std::invalid_argument(fmt::format("MeshData: blend weight {} is outside 0..100", weight));
}

void CheckVertex(const MeshData& mesh, std::size_t vertex) {
    if (vertex >= mesh.positions.size())
        throw std::out_of_range(
            fmt::format("MeshData: vertex {} is out of range (the mesh has {})", vertex, mesh.positions.size()));
}

// Vertices that share a place and a normal are one point of a smooth surface (a sphere's seam), so they must keep
// sharing a normal once molten; vertices on a hard edge differ in normal and stay apart.
using VertexKey = std::tuple<long, long, long, long, long, long>;

// Rounds to steps of 0.0001 so that tiny float differences do not split a seam: 0.12336 and
// 0.12344 both give 1234.
VertexKey KeyOf(const glm::vec3& p, const glm::vec3& n) {
    const auto q = [](float v) { return std::lround(v * 1.0e4f); };
    return {q(p.x), q(p.y), q(p.z), q(n.x), q(n.y), q(n.z)};
}

} // namespace

// Takes counts rather than a mesh, so a generator can refuse an oversized shape before building
// it. Counts exactly at the limits pass.
void MeshData::CheckSize(std::size_t vertices, std::size_t indices, const char* what) {
    if (vertices > kMaxVertices || indices > kMaxIndices)
        throw std::invalid_argument(
            fmt::format("{} would hold more than {} vertices or {} indices", what, kMaxVertices, kMaxIndices));
}

glm::vec3 MeshData::PositionAt(std::size_t vertex, float weight) const {
    CheckWeight(weight);
    CheckVertex(*this, vertex);
    if (moltenPositionOffsets.empty()) return positions[vertex];
    return positions[vertex] + moltenPositionOffsets[vertex] * (weight / kMaxBlendWeight);
}

glm::vec3 MeshData::NormalAt(std::size_t vertex, float weight) const {
    CheckWeight(weight);
    CheckVertex(*this, vertex);
    if (moltenNormalOffsets.empty()) return normals[vertex];
    // Adding a share of the offset cuts across between two unit normals, which gives a shorter
    // vector, so the length is restored here.
    return glm::normalize(normals[vertex] + moltenNormalOffsets[vertex] * (weight / kMaxBlendWeight));
}

MeshData::Bounds MeshData::BoundsAt(float weight) const {
    CheckWeight(weight);
    // Without this an empty mesh would return the inverted starting box below, with min above max.
    if (positions.empty()) return {};
    Bounds bounds{glm::vec3(std::numeric_limits<float>::max()), glm::vec3(std::numeric_limits<float>::lowest())};
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3 p = PositionAt(i, weight);
        bounds.min = glm::min(bounds.min, p);
        bounds.max = glm::max(bounds.max, p);
    }
    return bounds;
}

// Normals are required for each position; colours and both molten arrays may be empty but
// otherwise must match the position count. Code that indexes positions through indices depends on
// this having passed.
void MeshData::Validate() const {
    const std::size_t count = positions.size();
    const auto checkLength = [&](const std::vector<glm::vec3>& values, const char* what, bool mayBeEmpty) {
        if (values.size() != count && !(mayBeEmpty && values.empty()))
            throw std::invalid_argument(fmt::format("MeshData: {} positions but {} {}", count, values.size(), what));
    };
    checkLength(normals, "normals", false);
    if (!colors.empty() && colors.size() != count)
        throw std::invalid_argument(fmt::format("MeshData: {} positions but {} colours", count, colors.size()));
    checkLength(moltenPositionOffsets, "molten position offsets", true);
    checkLength(moltenNormalOffsets, "molten normal offsets", true);
    if (indices.size() % 3 != 0)
        throw std::invalid_argument(fmt::format("MeshData: {} indices do not make whole triangles", indices.size()));
    for (const std::uint32_t index : indices)
        if (index >= count)
            throw std::invalid_argument(fmt::format("MeshData: index {} points past the {} vertices", index, count));
}

void MeshData::Append(const MeshData& other) {
    // Taken before the positions grow: with 4 vertices already here, index 2 of the other mesh
    // becomes 6.
    const auto base = static_cast<std::uint32_t>(positions.size());
    // Colours stay absent if neither mesh has them; otherwise the side without them is filled with
    // white, which leaves a later tint unchanged. This must run before positions are extended,
    // because positions.size() still means the old count here.
    if (!colors.empty() || !other.colors.empty()) {
        colors.resize(positions.size(), glm::vec4(1.0f));
        if (other.colors.empty())
            colors.resize(positions.size() + other.positions.size(), glm::vec4(1.0f));
        else
            colors.insert(colors.end(), other.colors.begin(), other.colors.end());
    }
    positions.insert(positions.end(), other.positions.begin(), other.positions.end());
    normals.insert(normals.end(), other.normals.begin(), other.normals.end());
    // The old offsets cover only the earlier vertices and spread from the earlier centre, so they
    // do not fit the merged shape. Mesh::data generates new ones when it finds them empty.
    moltenPositionOffsets.clear();
    moltenNormalOffsets.clear();
    for (const std::uint32_t index : other.indices) indices.push_back(base + index);
}

void MeshData::GenerateMoltenForm() {
    Validate();
    const Bounds bounds = BoundsAt(0.0f);
    const float height = bounds.max.y - bounds.min.y;
    const glm::vec3 centre = (bounds.min + bounds.max) * 0.5f;

    // A closed shape's face normals cancel out; an open sheet standing up (a quad) falls over backward as it sinks, so
    // its face ends up looking at the sky.
    glm::vec3 areaNormalSum(0.0f);
    float areaSum = 0.0f;
    // Each cross product is as long as twice its triangle's area, so the summed vector divided by
    // the summed lengths is between 0 and 1 long. A standing quad facing +z gives a lean of (0, 0,
    // -1), and a closed box gives zero.
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const glm::vec3& a = positions[indices[t]];
        const glm::vec3 areaNormal = glm::cross(positions[indices[t + 1]] - a, positions[indices[t + 2]] - a);
        areaNormalSum += areaNormal;
        areaSum += glm::length(areaNormal);
    }
    const glm::vec3 lean =
        areaSum > 0.0f ? glm::vec3(-areaNormalSum.x, 0.0f, -areaNormalSum.z) / areaSum : glm::vec3(0);

    std::vector<glm::vec3> molten(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const glm::vec3& p = positions[i];
        // t runs from 0 at the bottom to 1 at the top; a flat mesh uses 0 throughout, avoiding a
        // division by zero. For a height of 2 from y = 0, a vertex at y = 1 has t = 0.5, spread
        // 1.8 and sunkY 0.1.
        const float t = height > 1.0e-6f ? (p.y - bounds.min.y) / height : 0.0f;
        const float spread = kBaseSpread + (kTopSpread - kBaseSpread) * t;
        const float sunkY = bounds.min.y + height * kPuddleHeight * t;
        // The lean grows with the distance a vertex sinks, so the bottom edge stays put while the
        // top moves furthest.
        molten[i] = glm::vec3(centre.x + (p.x - centre.x) * spread, sunkY, centre.z + (p.z - centre.z) * spread) +
                    lean * (p.y - sunkY);
    }

    std::map<VertexKey, glm::vec3> faceNormalSums;
    std::vector<VertexKey> keys(positions.size());
    // Keys come from the solid form, because that is where a seam can be told from a hard edge.
    for (std::size_t i = 0; i < positions.size(); ++i) keys[i] = KeyOf(positions[i], normals[i]);
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const glm::vec3& a = molten[indices[t]];
        const glm::vec3 areaNormal = glm::cross(molten[indices[t + 1]] - a, molten[indices[t + 2]] - a);
        // The sum is left unnormalized so that larger molten faces weigh more in the shared
        // normal.
        for (std::size_t k = 0; k < 3; ++k) faceNormalSums[keys[indices[t + k]]] += areaNormal;
    }

    moltenPositionOffsets.resize(positions.size());
    moltenNormalOffsets.resize(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        moltenPositionOffsets[i] = molten[i] - positions[i];
        // A vertex used by no triangle has no entry yet; the lookup creates a zero vector, so it
        // too keeps its own normal.
        const glm::vec3 sum = faceNormalSums[keys[i]];
        // A vertex whose faces all collapsed keeps its own normal.
        const float length = glm::length(sum);
        moltenNormalOffsets[i] = length > 1.0e-12f ? sum / length - normals[i] : glm::vec3(0.0f);
    }
}

} // namespace ember
