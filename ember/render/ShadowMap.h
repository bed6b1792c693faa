// ShadowMap: the sun's depth of the far sides of what casts shadows, in an orthographic box fitted round what the
// camera sees (in play, the arena's floor and everything on it), so it holds still while the camera moves. The map is
// drawn again only where a caster moved, changed, came or went: each such spot is cleared and drawn again under a
// scissor, the rest is kept.
// Needs a current GL context for its whole life.
#pragma once

#include "ember/render/GpuMesh.h"
#include "ember/render/ShaderProgram.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstddef>
#include <vector>

namespace ember {

class ShadowMap {
public:
    // Texels along each side: the smaller while a texel spans no more than kTexel world units, else the larger.
    static constexpr int kSmallSize = 1024;
    static constexpr int kLargeSize = 2048;
    static constexpr float kTexel = 0.05f;

    // A box in the world, along its axes.
    struct Box {
        glm::vec3 centre;
        glm::vec3 extent; // half its size
    };

    // The casters of one mesh this frame, and a box round each; the same mesh keeps its index from frame to frame.
    struct Layer {
        GpuMesh* mesh;
        const std::vector<GpuMesh::Instance>* instances;
        const std::vector<Box>* boxes;
    };

    // A spot of the map in texels, `min` inclusive, `max` exclusive.
    struct Spot {
        glm::ivec2 min;
        glm::ivec2 max;
        long long Area() const { return static_cast<long long>(max.x - min.x) * (max.y - min.y); }
    };

    // Throws std::runtime_error when the map's framebuffer cannot be made.
    ShadowMap();
    ~ShadowMap();
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    // Fits the sun's box round `seen` (kept while all of it fits inside, fitted afresh when it does not, fills less
    // than a quarter of the box or the sun turns), then draws what changed with `program`, whose uniform at
    // `lightViewProjection` takes the box. Returns the texels drawn, 0 when the map was kept.
    long long Update(const glm::vec3& sunDirection, const std::vector<Box>& seen, const std::vector<Layer>& layers,
                     const ShaderProgram& program, int lightViewProjection);

    const glm::mat4& viewProjection() const { return viewProjection_; }
    // How far the sun's depth runs across the box, in world units.
    float depthRange() const { return high.z - low.z; }
    unsigned Texture() const { return texture; }

private:
    bool Fit(const glm::vec3& sunDirection, const std::vector<Box>& seen);
    Box InSunView(const Box& box) const;
    Spot Footprint(const Box& box) const;
    void AddChanged(std::size_t layer, const Layer& now, std::vector<Spot>& spots) const;
    void DrawSpot(const Spot& spot, const std::vector<Layer>& layers);

    void Allocate(int texels);

    unsigned texture = 0;
    int size_ = 0;
    unsigned framebuffer = 0;
    glm::vec3 sun{0.0f};
    glm::mat4 sunView{1.0f};
    glm::vec3 low{0.0f}, high{0.0f}; // the box, in the sun's view
    glm::mat4 viewProjection_{1.0f};
    std::vector<std::vector<GpuMesh::Instance>> drawnInstances; // per layer, as the map holds them
    std::vector<std::vector<Box>> drawnBoxes;
    std::vector<Spot> spots;               // to draw this frame
    std::vector<GpuMesh::Instance> inSpot; // the casters of one mesh that reach the spot being drawn
};

} // namespace ember
