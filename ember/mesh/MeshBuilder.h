// MeshBuilder: gathers vertices and triangles for a generated mesh. Every triangle is given the side it faces, and the
// builder winds it to our rule (clockwise seen from outside), so generators never reason about winding; triangles
// with no area are left out.
#pragma once

#include "ember/mesh/MeshData.h"

#include <cstdint>
#include <utility>

namespace ember {

class MeshBuilder {
public:
    std::uint32_t Vertex(glm::vec3 position, glm::vec3 normal);
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward);
    // Two triangles, a-b-c and a-c-d.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 outward);
    MeshData Take() { return std::move(mesh_); }

private:
    MeshData mesh_;
};

} // namespace ember
