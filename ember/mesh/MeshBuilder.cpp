/*
 * Collects vertices with unit normals and joins them into triangles; vertices come first, since
 * Triangle reads their positions by index to choose the winding.
 */
#include "ember/mesh/MeshBuilder.h"

#include <glm/geometric.hpp>

namespace ember {

std::uint32_t MeshBuilder::Vertex(glm::vec3 position, glm::vec3 normal) {
    mesh_.positions.push_back(position);
    mesh_.normals.push_back(glm::normalize(normal));
    return static_cast<std::uint32_t>(mesh_.positions.size() - 1);
}

void MeshBuilder::Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c, glm::vec3 outward) {
    const glm::vec3& pa = mesh_.positions[a];
    const glm::vec3 cross = glm::cross(mesh_.positions[b] - pa, mesh_.positions[c] - pa);
    if (glm::length(cross) < 1.0e-9f) return;
    // The cross product points to the side that a, b, c faces; swapping b and c turns it round
    // when it disagrees with outward.
    if (glm::dot(cross, outward) >= 0.0f)
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    else
        mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
}

void MeshBuilder::Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d, glm::vec3 outward) {
    Triangle(a, b, c, outward);
    Triangle(a, c, d, outward);
}

} // namespace ember
