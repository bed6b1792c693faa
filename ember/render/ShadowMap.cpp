/*
 * Keeps a depth texture of the casters as the sun sees them and redraws the parts where they
 * changed. Update first fits an orthographic box to what is seen; a new box makes the whole map
 * stale, otherwise each layer's instances are compared with those drawn last and the differences
 * become texel spots, merged where they overlap. Each spot is then cleared and redrawn with the
 * casters that reach it, and the layers are copied for the next comparison. Fitting comes first
 * because footprints are measured with the current box and map size.
 */
#include "ember/render/ShadowMap.h"

#include "ember/platform/Gl.h"

#include <glm/common.hpp>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/vector_relational.hpp>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace ember {

namespace {

// Room round what is seen, so that the box holds while things stir inside it; towards the sun more, for casters
// above what is seen (a product on its way to the hopper).
constexpr glm::vec3 kRoomBelow{1.0f, 1.0f, 20.0f};
constexpr glm::vec3 kRoomAbove{1.0f, 1.0f, 1.0f};
// More spots than this are drawn as the one spot round them all.
constexpr std::size_t kMostSpots = 4;

// Strict comparisons, as max is exclusive: spots spanning x 0 to 8 and 8 to 12 share an edge but
// no texel, so they stay apart.
bool Overlap(const ShadowMap::Spot& a, const ShadowMap::Spot& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

ShadowMap::Spot Union(const ShadowMap::Spot& a, const ShadowMap::Spot& b) {
    return {glm::min(a.min, b.min), glm::max(a.max, b.max)};
}

// Adds `spot`, merged with every spot it overlaps, so that no texel is drawn twice.
void Add(std::vector<ShadowMap::Spot>& spots, ShadowMap::Spot spot) {
    // A box beside the map is clamped to an empty spot, which has nothing to draw.
    if (spot.min.x >= spot.max.x || spot.min.y >= spot.max.y) return;
    for (std::size_t i = 0; i < spots.size();) {
        if (Overlap(spots[i], spot)) {
            spot = Union(spots[i], spot);
            spots.erase(spots.begin() + static_cast<std::ptrdiff_t>(i));
            // The grown spot may now reach spots already passed over, so the search starts again.
            i = 0;
        } else {
            ++i;
        }
    }
    spots.push_back(spot);
}

// Compares raw bytes, so any differing bit counts as a change.
bool Same(const GpuMesh::Instance& a, const GpuMesh::Instance& b) { return std::memcmp(&a, &b, sizeof(a)) == 0; }

} // namespace

ShadowMap::ShadowMap() {
    glGenTextures(1, &texture);
    Allocate(kSmallSize);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The linear filter blends the four nearest depth tests into a soft edge. Outside the box everything is lit:
    // the shader says so, as OpenGL ES has no border colour.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture, 0);
    // Depth is the sole attachment, so colour drawing and reading are turned off.
    const GLenum noColour = GL_NONE;
    glDrawBuffers(1, &noColour);
    glReadBuffer(GL_NONE);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!complete) {
        // The destructor does not run when a constructor throws, so both objects are freed here.
        glDeleteFramebuffers(1, &framebuffer);
        glDeleteTextures(1, &texture);
        throw std::runtime_error("ShadowMap: the shadow map framebuffer is incomplete");
    }
}

// Gives the same texture name new storage, so its filters and framebuffer attachment hold but its
// depths are lost. After construction only Fit calls this, just before it reports a new box, which
// has the whole map redrawn.
void ShadowMap::Allocate(int texels) {
    size_ = texels;
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size_, size_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
}

ShadowMap::~ShadowMap() {
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
}

// The sun's view has no translation, so its rotation alone will do. The absolute rotation turns
// the extent into the half size of the upright box round the turned one: (1, 1, 0) turned 45
// degrees about z becomes about (1.41, 1.41, 0).
ShadowMap::Box ShadowMap::InSunView(const Box& box) const {
    const glm::mat3 turn(sunView);
    const glm::mat3 reach(glm::abs(turn[0]), glm::abs(turn[1]), glm::abs(turn[2]));
    return {turn * box.centre, reach * box.extent};
}

bool ShadowMap::Fit(const glm::vec3& sunDirection, const std::vector<Box>& seen) {
    const glm::vec3 direction = glm::normalize(sunDirection);
    // The stored sun starts as the zero vector, which no unit vector equals, so the first call
    // always fits a box. The direction passed in must not be zero.
    const bool turned = direction != sun;
    if (turned) {
        // lookAt needs an up vector that is not parallel to the direction, so a sun within about
        // 26 degrees of vertical takes x instead of z.
        const glm::vec3 up = std::abs(direction.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
        sunView = glm::lookAtLH(glm::vec3(0.0f), direction, up);
    }
    glm::vec3 lo(FLT_MAX), hi(-FLT_MAX);
    for (const Box& box : seen) {
        const Box turnedBox = InSunView(box);
        lo = glm::min(lo, turnedBox.centre - turnedBox.extent);
        hi = glm::max(hi, turnedBox.centre + turnedBox.extent);
    }
    // The bounds are still inverted when nothing is seen: the old box is kept, or after a turn a
    // new one is made round the origin.
    if (lo.x > hi.x) {
        if (!turned) return false;
        lo = hi = glm::vec3(0.0f);
    }
    const glm::vec2 span = glm::vec2(hi - lo), box = glm::vec2(high - low);
    // Areas across the sun's view: in a box of 40 by 40, a span of 19 by 19 covers 361 of 1600,
    // less than the quarter of 400, so the box is fitted afresh.
    const bool small = span.x * span.y < 0.25f * box.x * box.y;
    const bool fits = glm::all(glm::lessThanEqual(low, lo)) && glm::all(glm::lessThanEqual(hi, high));
    if (!turned && fits && !small) return false;
    sun = direction;
    low = lo - kRoomBelow;
    high = hi + kRoomAbove;
    viewProjection_ = glm::orthoLH_NO(low.x, high.x, low.y, high.y, low.z, high.z) * sunView;
    // The small map reaches 1024 * 0.05 = 51.2 units: a longest side of 60 takes the large map, at
    // about 0.03 units a texel.
    const float longest = std::max(high.x - low.x, high.y - low.y);
    const int texels = longest > kSmallSize * kTexel ? kLargeSize : kSmallSize;
    if (texels != size_) Allocate(texels);
    return true;
}

// Maps the box's corners to texels, rounded outwards and kept inside the map. At 20 texels a unit,
// a box from 2.02 to 2.97 units past the low edge covers 40.4 to 59.4 and gives 39 to 61.
ShadowMap::Spot ShadowMap::Footprint(const Box& box) const {
    const Box turned = InSunView(box);
    const glm::vec2 scale = static_cast<float>(size_) / glm::vec2(high - low);
    const glm::vec2 from = (glm::vec2(turned.centre - turned.extent) - glm::vec2(low)) * scale;
    const glm::vec2 to = (glm::vec2(turned.centre + turned.extent) - glm::vec2(low)) * scale;
    // A texel more each way: the linear filter blends each texel into its neighbours' lookups.
    return {glm::clamp(glm::ivec2(glm::floor(from)) - 1, 0, size_),
            glm::clamp(glm::ivec2(glm::ceil(to)) + 1, 0, size_)};
}

void ShadowMap::AddChanged(std::size_t layer, const Layer& now, std::vector<Spot>& spots) const {
    static const std::vector<GpuMesh::Instance> noInstances;
    static const std::vector<Box> noBoxes;
    // A layer with no record yet is compared with empty lists, so all its casters count as new.
    const auto& before = layer < drawnInstances.size() ? drawnInstances[layer] : noInstances;
    const auto& beforeBoxes = layer < drawnBoxes.size() ? drawnBoxes[layer] : noBoxes;
    const auto& after = *now.instances;
    const auto& afterBoxes = *now.boxes;
    if (before.size() == after.size()) {
        for (std::size_t i = 0; i < after.size(); ++i)
            if (!Same(before[i], after[i])) {
                // The old place must be drawn again to remove the caster's depth, the new one to
                // add it.
                Add(spots, Footprint(beforeBoxes[i]));
                Add(spots, Footprint(afterBoxes[i]));
            }
        return;
    }
    // Casters came or went: those before the first difference and after the last are where they were.
    const std::size_t common = std::min(before.size(), after.size());
    // With A B C D before and A C D now, head is 1 and tail 2, so just B's old place is added.
    // Bounding the tail by what the head left keeps a caster from being matched twice.
    std::size_t head = 0;
    while (head < common && Same(before[head], after[head])) ++head;
    std::size_t tail = 0;
    while (tail < common - head && Same(before[before.size() - 1 - tail], after[after.size() - 1 - tail])) ++tail;
    for (std::size_t i = head; i + tail < before.size(); ++i) Add(spots, Footprint(beforeBoxes[i]));
    for (std::size_t i = head; i + tail < after.size(); ++i) Add(spots, Footprint(afterBoxes[i]));
}

long long ShadowMap::Update(const glm::vec3& sunDirection, const std::vector<Box>& seen,
                            const std::vector<Layer>& layers, const ShaderProgram& program, int lightViewProjection) {
    spots.clear();
    const bool refitted = Fit(sunDirection, seen);
    const Spot whole{glm::ivec2(0), glm::ivec2(size_)}; // after the fit, which may have resized the map
    if (refitted)
        spots.push_back(whole);
    else
        for (std::size_t i = 0; i < layers.size(); ++i) AddChanged(i, layers[i], spots);
    if (spots.empty()) return 0;
    long long texels = 0;
    // Spots from Add do not overlap, so their areas sum without counting a texel twice.
    for (const Spot& spot : spots) texels += spot.Area();
    if (spots.size() > kMostSpots || texels > whole.Area() / 2) {
        for (std::size_t i = 1; i < spots.size(); ++i) spots[0] = Union(spots[0], spots[i]);
        spots.resize(1);
        texels = spots[0].Area();
    }

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size_, size_);
    // The scissor confines both the clear and the draws to one spot; it is switched off
    // afterwards, as it would cut later drawing too.
    glEnable(GL_SCISSOR_TEST);
    // The far sides: open sheets (the ground) cast nothing and closed shapes do not shade their own lit faces.
    glCullFace(GL_FRONT);
    program.Use();
    ShaderProgram::Set(lightViewProjection, viewProjection_);
    for (const Spot& spot : spots) DrawSpot(spot, layers);
    glDisable(GL_SCISSOR_TEST);
    // Recorded only after drawing, so the lists match the depths in the map. They are copies
    // because the layers merely point at the caller's vectors.
    drawnInstances.resize(layers.size());
    drawnBoxes.resize(layers.size());
    for (std::size_t i = 0; i < layers.size(); ++i) {
        drawnInstances[i].assign(layers[i].instances->begin(), layers[i].instances->end());
        drawnBoxes[i].assign(layers[i].boxes->begin(), layers[i].boxes->end());
    }
    return texels;
}

void ShadowMap::DrawSpot(const Spot& spot, const std::vector<Layer>& layers) {
    glScissor(spot.min.x, spot.min.y, spot.max.x - spot.min.x, spot.max.y - spot.min.y);
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const Layer& layer : layers) {
        inSpot.clear();
        // The clear wiped unchanged casters here as well, so each one whose footprint reaches the
        // spot is drawn again; the scissor cuts off what sticks out.
        for (std::size_t i = 0; i < layer.instances->size(); ++i)
            if (Overlap(Footprint((*layer.boxes)[i]), spot)) inSpot.push_back((*layer.instances)[i]);
        layer.mesh->Draw(inSpot, 0);
    }
}

} // namespace ember
