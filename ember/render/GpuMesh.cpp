/*
 * Copies a mesh into GPU buffers and draws many instances of it with one call. The constructor
 * interleaves the vertices and builds one vertex array per stream; these share the vertex and
 * index buffers, but each reads its own instance buffer. Draw refills the buffer of the chosen
 * stream and draws from it, so streams do not overwrite one another's instances. Construction,
 * drawing and release all need the GL context to be current.
 */
#include "ember/render/GpuMesh.h"

#include "ember/platform/Gl.h"

#include <cstddef>
#include <type_traits>
#include <utility>

namespace ember {

namespace {

// Position, normal and two molten offsets of 3 floats each, plus a colour of 4: 4 * 3 + 4 = 16.
constexpr int kFloatsPerVertex = 16;
static_assert(std::is_standard_layout_v<GpuMesh::Instance>, "instances are read by byte offset");

} // namespace

GpuMesh::GpuMesh(const MeshData& mesh) {
    // The loop below reads normals, and each optional array that is not empty, at every position
    // index, so they must be as long as positions.
    mesh.Validate();
    std::vector<float> interleaved;
    interleaved.reserve(mesh.positions.size() * kFloatsPerVertex);
    const glm::vec3 none(0.0f);
    for (std::size_t i = 0; i < mesh.positions.size(); ++i) {
        const glm::vec3& moltenPosition = mesh.moltenPositionOffsets.empty() ? none : mesh.moltenPositionOffsets[i];
        const glm::vec3& moltenNormal = mesh.moltenNormalOffsets.empty() ? none : mesh.moltenNormalOffsets[i];
        for (const glm::vec3* v : {&mesh.positions[i], &mesh.normals[i], &moltenPosition, &moltenNormal})
            interleaved.insert(interleaved.end(), {v->x, v->y, v->z});
        const glm::vec4 color = mesh.colors.empty() ? glm::vec4(1.0f) : mesh.colors[i];
        interleaved.insert(interleaved.end(), {color.r, color.g, color.b, color.a});
    }
    indexCount = static_cast<int>(mesh.indices.size());

    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)), interleaved.data(),
                 GL_STATIC_DRAW);
    glGenVertexArrays(kStreams, vertexArrays.data());
    for (std::size_t stream = 0; stream < kStreams; ++stream) {
        glBindVertexArray(vertexArrays[stream]);
        // The attribute pointers take whatever buffer is bound at the time, so the vertex buffer
        // is bound again after the last round left an instance buffer there.
        glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
        // Unlike the binding above, this one is stored in the vertex array, so each array needs
        // its own; the data is uploaded just once.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
        if (stream == 0)
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)),
                         mesh.indices.data(), GL_STATIC_DRAW);
        const GLsizei stride = kFloatsPerVertex * sizeof(float);
        const unsigned locations[] = {kPositionLocation, kNormalLocation, kMoltenPositionLocation,
                                      kMoltenNormalLocation, kVertexColorLocation};
        for (std::size_t i = 0; i < 5; ++i) {
            glEnableVertexAttribArray(locations[i]);
            // The attributes start at bytes 0, 12, 24, 36 and 48 of a 64-byte vertex; i * 3 also
            // suits the 4-float colour because it comes last.
            glVertexAttribPointer(locations[i], i < 4 ? 3 : 4, GL_FLOAT, GL_FALSE, stride,
                                  reinterpret_cast<const void*>(i * 3 * sizeof(float)));
        }

        glBindBuffer(GL_ARRAY_BUFFER, instanceBuffers[stream].Handle());
        const auto perInstance = [](unsigned location, int components, std::size_t offset) {
            glEnableVertexAttribArray(location);
            glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(offset));
            glVertexAttribDivisor(location, 1);
        };
        // A matrix attribute takes one location per column, so the model uses four in a row and
        // the normal matrix three.
        for (unsigned column = 0; column < 4; ++column)
            perInstance(kModelLocation + column, 4, offsetof(Instance, model) + column * sizeof(glm::vec4));
        for (unsigned column = 0; column < 3; ++column)
            perInstance(kNormalMatrixLocation + column, 3,
                        offsetof(Instance, normalMatrix) + column * sizeof(glm::vec3));
        perInstance(kColorLocation, 4, offsetof(Instance, color));
        perInstance(kEmissionLocation, 3, offsetof(Instance, emission));
        perInstance(kBlendLocation, 1, offsetof(Instance, blend));
    }
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
}

GpuMesh::~GpuMesh() { Release(); }

// The source is left with zero handles, so its own Release does nothing.
GpuMesh::GpuMesh(GpuMesh&& other) noexcept
    : vertexArrays(std::exchange(other.vertexArrays, {})), vertexBuffer(std::exchange(other.vertexBuffer, 0)),
      indexBuffer(std::exchange(other.indexBuffer, 0)), indexCount(std::exchange(other.indexCount, 0)),
      instanceBuffers(std::move(other.instanceBuffers)) {}

GpuMesh& GpuMesh::operator=(GpuMesh&& other) noexcept {
    if (this != &other) {
        // Frees the old buffers before their handles are overwritten; the check above keeps a mesh
        // from freeing what it is about to take from itself.
        Release();
        vertexArrays = std::exchange(other.vertexArrays, {});
        vertexBuffer = std::exchange(other.vertexBuffer, 0);
        indexBuffer = std::exchange(other.indexBuffer, 0);
        indexCount = std::exchange(other.indexCount, 0);
        instanceBuffers = std::move(other.instanceBuffers);
    }
    return *this;
}

void GpuMesh::Draw(const std::vector<Instance>& instances, std::size_t stream) {
    if (instances.empty()) return;
    // at throws on a stream out of range, before the unchecked index below.
    instanceBuffers.at(stream).Upload(instances.data(), instances.size() * sizeof(Instance));
    glBindVertexArray(vertexArrays[stream]);
    glDrawElementsInstanced(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(instances.size()));
    glBindVertexArray(0);
}

void GpuMesh::Release() {
    // A zero vertexBuffer marks a mesh that was moved from or already released.
    if (vertexBuffer == 0) return;
    glDeleteVertexArrays(kStreams, vertexArrays.data());
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteBuffers(1, &indexBuffer);
    vertexArrays = {};
    vertexBuffer = indexBuffer = 0;
}

} // namespace ember
