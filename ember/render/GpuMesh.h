// GpuMesh: a MeshData uploaded to the GPU, one vertex array object per mesh, drawn as many instances in one call.
// Each vertex carries its position, its normal, its molten offsets and its colour, so the vertex shader blends the
// molten form with no upload per frame; each instance carries its placement, colour, emission and blend.
// Needs a current GL context for its whole life.
#pragma once

#include "ember/mesh/MeshData.h"
#include "ember/render/StreamBuffer.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include <array>
#include <cstddef>
#include <vector>

namespace ember {

class GpuMesh {
public:
    // Attribute locations, shared with the shader that draws meshes; a matrix takes one location per column.
    static constexpr unsigned kPositionLocation = 0;
    static constexpr unsigned kNormalLocation = 1;
    static constexpr unsigned kMoltenPositionLocation = 2;
    static constexpr unsigned kMoltenNormalLocation = 3;
    static constexpr unsigned kVertexColorLocation = 4;
    static constexpr unsigned kModelLocation = 5;
    static constexpr unsigned kNormalMatrixLocation = 9;
    static constexpr unsigned kColorLocation = 12;
    static constexpr unsigned kEmissionLocation = 13;
    static constexpr unsigned kBlendLocation = 14;

    struct Instance {
        glm::mat4 model;
        glm::mat3 normalMatrix; // inverse transpose of the model's linear part
        glm::vec4 color;
        glm::vec3 emission;
        float blend; // molten form, 0..1
    };

    // Throws std::invalid_argument for a mesh that MeshData::Validate refuses.
    explicit GpuMesh(const MeshData& mesh);
    ~GpuMesh();
    GpuMesh(GpuMesh&& other) noexcept;
    GpuMesh& operator=(GpuMesh&& other) noexcept;
    GpuMesh(const GpuMesh&) = delete;
    GpuMesh& operator=(const GpuMesh&) = delete;

    // Uploads the instances, then draws them with the program in use. Each pass of a frame draws from a stream of
    // its own (the shadow, the solid, the molten), so no pass waits on another's buffer.
    static constexpr std::size_t kStreams = 3;
    void Draw(const std::vector<Instance>& instances, std::size_t stream = 0);

private:
    void Release();

    std::array<unsigned, kStreams> vertexArrays{};
    unsigned vertexBuffer = 0;
    unsigned indexBuffer = 0;
    int indexCount = 0;
    std::array<StreamBuffer, kStreams> instanceBuffers;
};

} // namespace ember
