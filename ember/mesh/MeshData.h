// MeshData: a triangle mesh on the CPU with one blend shape, its molten form. Positions, normals, colours and the
// molten offsets run in parallel, one entry per vertex; every three indices make a triangle wound clockwise seen from
// outside, so in our left-handed world cross(b - a, c - a) points out of the surface.
// The blend weight runs from 0 (intact) to 100 (fully molten). No GL here: headless code asks it for bounds.
#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ember {

struct MeshData {
    struct Bounds {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
        glm::vec3 Size() const { return max - min; }
    };

    static constexpr float kMaxBlendWeight = 100.0f;
    // Far above any model a phone draws; what content may build, so a hostile file cannot fill the memory.
    static constexpr std::size_t kMaxVertices = std::size_t{1} << 20;
    static constexpr std::size_t kMaxIndices = std::size_t{6} << 20;

    std::vector<glm::vec3> positions;
    std::vector<glm::vec3> normals;
    // Multiplied with the renderer's colour; empty when every vertex is white.
    std::vector<glm::vec4> colors;
    // Added in full at weight 100; empty when the mesh has no molten form.
    std::vector<glm::vec3> moltenPositionOffsets;
    std::vector<glm::vec3> moltenNormalOffsets;
    std::vector<std::uint32_t> indices;

    static bool IsBlendWeightValid(float weight) { return weight >= 0.0f && weight <= kMaxBlendWeight; }

    // Both throw std::invalid_argument for a weight outside 0..100, std::out_of_range for a bad vertex.
    glm::vec3 PositionAt(std::size_t vertex, float weight) const;
    glm::vec3 NormalAt(std::size_t vertex, float weight) const;
    Bounds BoundsAt(float weight) const;

    // Appends `other` (colours included: white where a side has none). A whole melts otherwise than its parts, so the
    // molten offsets are dropped: generate them again for the result.
    void Append(const MeshData& other);

    // Throws std::invalid_argument when the arrays disagree in length or an index does not make a whole triangle
    // of existing vertices.
    void Validate() const;
    // Throws std::invalid_argument when `what` would grow past kMaxVertices or kMaxIndices.
    static void CheckSize(std::size_t vertices, std::size_t indices, const char* what);

    // Fills the molten offsets from the current shape: the mesh slumps into a puddle on its own base, vertices sinking
    // toward the lowest point and flowing outward from the vertical axis, the lowest ones furthest. Each offset
    // depends on the vertex's place alone, so vertices that share a place stay together and the surface stays closed.
    void GenerateMoltenForm();
};

} // namespace ember
