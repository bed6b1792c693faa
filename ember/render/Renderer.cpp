/*
 * Draws a RenderFrame into the window with OpenGL. Draw checks the frame, picks and clears the
 * target, then runs shadow map, meshes, sky, particles and overlay in that order; below full size
 * the world goes into an offscreen framebuffer that is stretched over the window before the
 * overlay. Resources owns the GL programs, buffers and per-mesh instance lists, which keep their
 * storage between frames. The steps share GL state, so each leaves what the next relies on, and
 * PassTimer brackets them. BeginGui opens a Dear ImGui frame that the next Draw renders and
 * closes.
 */
#include "ember/render/Renderer.h"

#include "ember/platform/GlFlavour.h"
#include "ember/render/FontAtlas.h"
#include "ember/render/GpuMesh.h"
#include "ember/render/PassTimer.h"
#include "ember/render/QuadBatch.h"
#include "ember/render/ShaderProgram.h"
#include "ember/render/ShadowMap.h"
#include "ember/render/Window.h"

#include "ember/platform/Gl.h"
#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <fmt/format.h>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>
#include <glm/gtc/matrix_inverse.hpp>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>

namespace ember {

namespace {

// True while a Renderer lives. The constructor sets it last, so a failed start leaves it false and
// another try is allowed.
bool rendererAlive = false;

// Fog by view depth, shared by everything drawn in the world. Every mode is one formula with its own terms (see
// FogUniforms): a rasteriser on the CPU runs every branch of a shader, so branches by mode would cost them all.
constexpr const char* kFogSource = R"(
uniform vec4 uFogColor;
uniform vec4 uFogTerms; // the share of a colour left at depth d: clamp(x + y d, 0, 1) * exp(-(z + w d) d)
float FogVisibility(float depth) {
    float d = max(depth, 0.0);
    return clamp(uFogTerms.x + uFogTerms.y * d, 0.0, 1.0) * exp(-(uFogTerms.z + uFogTerms.w * d) * d);
}
vec3 ApplyFog(vec3 color, float depth) { return mix(uFogColor.rgb, color, FogVisibility(depth)); }
)";

// A mat4 attribute takes four locations and a mat3 three, hence the jumps 5, 9, 12. Position and
// normal move along their molten offsets by aBlend, 0 to 1, before the model matrix. vShadow maps
// -1..1 to 0..1 without dividing by w, so the light's matrix must be orthographic. vDepth is view
// z, positive ahead of the camera, which the fog takes.
constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec3 aMoltenPosition;
layout(location = 3) in vec3 aMoltenNormal;
layout(location = 4) in vec4 aVertexColor;
layout(location = 5) in mat4 aModel;
layout(location = 9) in mat3 aNormalMatrix;
layout(location = 12) in vec4 aColor;
layout(location = 13) in vec3 aEmission;
layout(location = 14) in float aBlend;
uniform mat4 uView;
uniform mat4 uProjection;
uniform mat4 uLightViewProjection;
uniform vec3 uEye;
out vec3 vNormal;
out vec3 vToEye;
out float vDepth;
out vec4 vColor;
out vec3 vEmission;
out vec3 vShadow;
out float vBlend;
void main() {
    vec3 position = aPosition + aMoltenPosition * aBlend;
    vNormal = aNormalMatrix * (aNormal + aMoltenNormal * aBlend);
    vColor = aColor * aVertexColor;
    vEmission = aEmission;
    vBlend = aBlend;
    vec4 world = aModel * vec4(position, 1.0);
    vShadow = (uLightViewProjection * world).xyz * 0.5 + 0.5;
    vec4 viewPosition = uView * world;
    vToEye = uEye - world.xyz;
    vDepth = viewPosition.z;
    gl_Position = uProjection * viewPosition;
}
)";

// Compiled twice, with and without MOLTEN. Points outside the shadow map count as sunlit. In the
// molten variant the emission is taken out before the surface darkens and put back whole: at
// vBlend 0.5 the lit colour keeps 1 - 0.6 * 0.5 = 0.7 of itself and half the heat is added.
constexpr const char* kLitFragment = R"(
in vec3 vNormal;
in vec3 vToEye;
in float vDepth;
in vec4 vColor;
in vec3 vEmission;
in vec3 vShadow;
in float vBlend;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform sampler2DShadow uShadowMap;
uniform float uShadowBias;
out vec4 fragColor;
// One tap: the map's linear filter already blends the four nearest depth tests into a soft edge.
float Sunlit() {
    if (vShadow.z >= 1.0 || any(lessThan(vShadow.xy, vec2(0.0))) || any(greaterThan(vShadow.xy, vec2(1.0)))) return 1.0;
    return texture(uShadowMap, vec3(vShadow.xy, vShadow.z - uShadowBias));
}
void main() {
    vec3 n = normalize(vNormal);
    // A face turned from the sun needs no look at the shadow map: the same colours.
    float toSun = dot(n, -uLightDirection);
    float diffuse = toSun > 0.0 ? toSun * Sunlit() : 0.0;
    vec3 lit = vColor.rgb * (uAmbient + uLightColor * diffuse) + vEmission;
#ifdef MOLTEN
    // Molten metal darkens as its own colour and glows hot: yellow-white where it faces the eye, orange-red at the
    // rim.
    float facing = clamp(abs(dot(n, normalize(vToEye))), 0.0, 1.0);
    vec3 heat = mix(vec3(0.9, 0.2, 0.02), vec3(1.0, 0.78, 0.4), facing * facing);
    lit = (lit - vEmission) * (1.0 - 0.6 * vBlend) + vEmission + heat * vBlend;
#endif
    fragColor = vec4(ApplyFog(lit, vDepth), vColor.a);
}
)";

// Uses the same locations and the same molten formula as kLitVertex. Both must change together, or
// a melting mesh would cast the shadow of another shape.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec3 aMoltenPosition;
layout(location = 5) in mat4 aModel;
layout(location = 14) in float aBlend;
uniform mat4 uLightViewProjection;
void main() {
    gl_Position = uLightViewProjection * (aModel * vec4(aPosition + aMoltenPosition * aBlend, 1.0));
}
)";

constexpr const char* kShadowFragment = R"(
void main() {}
)";

// The ray through a point of the far plane is linear across the screen, so the corners carry it.
constexpr const char* kSkyVertex = R"(
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
uniform mat4 uInverseViewProjection; // of the view's rotation alone
out vec4 vFar;
void main() {
    vFar = uInverseViewProjection * vec4(corners[gl_VertexID], 1.0, 1.0);
    gl_Position = vec4(corners[gl_VertexID], 1.0, 1.0);
}
)";

// `up` is the height of the unit view ray, 1 straight up and -1 straight down. The square root
// makes the colour change fastest near the horizon: at up = 0.25 it is already half way to the
// zenith.
constexpr const char* kSkyFragment = R"(
in vec4 vFar;
uniform vec4 uZenith;
uniform vec4 uHorizon;
uniform vec4 uGround;
out vec4 fragColor;
void main() {
    float up = normalize(vFar.xyz / vFar.w).y;
    fragColor = up >= 0.0 ? mix(uHorizon, uZenith, sqrt(up)) : mix(uHorizon, uGround, sqrt(-up));
}
)";

// The world drawn at a lower size, stretched over the window.
constexpr const char* kPresentVertex = R"(
const vec2 corners[3] = vec2[3](vec2(-1.0, -1.0), vec2(3.0, -1.0), vec2(-1.0, 3.0));
out vec2 vUv;
void main() {
    vUv = corners[gl_VertexID] * 0.5 + 0.5;
    gl_Position = vec4(corners[gl_VertexID], 0.0, 1.0);
}
)";

constexpr const char* kPresentFragment = R"(
in vec2 vUv;
uniform sampler2D uScene;
out vec4 fragColor;
void main() { fragColor = texture(uScene, vUv); }
)";

// aStreak is an offset, so only the view's rotation applies to it. aCorner.x runs from the tail at
// 0 to the head at 1, aCorner.y across the band. A streak pointing almost straight at the viewer
// has no direction on screen to normalise, so below a squared length of 1e-8 the particle falls
// back to the disc.
constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCentre;
layout(location = 2) in float aSize;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec3 aStreak;
uniform mat4 uView;
uniform mat4 uProjection;
out vec2 vOffset;
out vec4 vColor;
out float vDepth;
flat out int vStreak;
void main() {
    vOffset = aCorner * 2.0 - 1.0;
    vColor = aColor;
    vec4 head = uView * vec4(aCentre, 1.0);
    vec3 along = mat3(uView) * aStreak;
    vec4 viewPosition;
    if (dot(along.xy, along.xy) > 1e-8) {
        // A band across the screen from the tail to the head, `size` wide.
        vStreak = 1;
        vec2 side = normalize(vec2(-along.y, along.x)) * 0.5 * aSize;
        viewPosition = head - vec4(along * (1.0 - aCorner.x), 0.0) + vec4(side * vOffset.y, 0.0, 0.0);
    } else {
        // Spread in view space, so the disc always faces the camera.
        vStreak = 0;
        viewPosition = head + vec4(vOffset * 0.5 * aSize, 0.0, 0.0);
    }
    vDepth = viewPosition.z;
    gl_Position = uProjection * viewPosition;
}
)";

// Needs kFogSource in front of it for FogVisibility and uFogColor. A streak fades towards its
// sides and from head to tail. A plain disc is full to half its radius and gone at the rim. A
// glowing one follows 1.6 * (1 - r)^2: 1.6 in the centre, 0.4 at r = 0.5, 0 at the rim.
constexpr const char* kParticleFragment = R"(
in vec2 vOffset;
in vec4 vColor;
in float vDepth;
flat in int vStreak;
uniform int uGlow;
out vec4 fragColor;
void main() {
    float alpha;
    if (vStreak == 1) {
        alpha = (1.0 - smoothstep(0.2, 1.0, abs(vOffset.y))) * (vOffset.x * 0.5 + 0.5);
    } else {
        float r = length(vOffset);
        if (r > 1.0) discard;
        alpha = uGlow == 1 ? (1.0 - r) * (1.0 - r) * 1.6 : 1.0 - smoothstep(0.5, 1.0, r);
    }
    alpha *= vColor.a;
    // Glowing light fades into fog rather than turning fog-coloured.
    float visible = FogVisibility(vDepth);
    vec3 color = uGlow == 1 ? vColor.rgb * visible : mix(uFogColor.rgb, vColor.rgb, visible);
    fragColor = vec4(color, alpha);
}
)";

// aRect holds the lower left corner in xy and the upper right in zw, in pixels with y up, so no
// flip is needed: x = 200 in a viewport 800 wide gives 200 / 800 * 2 - 1 = -0.5.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec3 aFill;
layout(location = 4) in vec2 aShape;
uniform vec2 uViewport;
out vec2 vLocal;
out vec4 vColor;
flat out vec3 vFill;
flat out vec2 vSize;
flat out vec2 vShape;
void main() {
    vLocal = aCorner;
    vColor = aColor;
    vFill = aFill;
    vSize = aRect.zw - aRect.xy;
    vShape = aShape;
    gl_Position = vec4(mix(aRect.xy, aRect.zw, aCorner) / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

// `reached` is the fill amount at which a pixel first shows. For a radial fill the middle of the
// right edge has d = (0.5, 0), a quarter turn, so reached = 0.25. With a border of 2, a pixel 1
// inside the outline gets 0.5 - 1 + 2 = 1.5, clamped to 1, and one 4 inside gets -1.5, clamped to
// 0, which hollows the middle out.
constexpr const char* kUiFragment = R"(
in vec2 vLocal;
in vec4 vColor;
flat in vec3 vFill; // method (as RenderFrame::FillMethod), amount, 1 when filled from the end
flat in vec2 vSize;  // pixels
flat in vec2 vShape; // corner radius and border width, pixels
out vec4 fragColor;
void main() {
    float reached;
    if (vFill.x < 0.5) {
        reached = vLocal.x;
    } else if (vFill.x < 1.5) {
        reached = vLocal.y;
    } else {
        vec2 d = vLocal - 0.5;
        float angle = atan(d.x, d.y); // from the top, clockwise on screen
        reached = (angle < 0.0 ? angle + 6.28318531 : angle) / 6.28318531;
    }
    if (vFill.z > 0.5) reached = 1.0 - reached;
    if (reached > vFill.y) discard;
    // Signed distance from the rounded outline, negative inside; a pixel's coverage is how far inside it lies.
    vec2 halfSize = vSize * 0.5;
    float radius = min(vShape.x, min(halfSize.x, halfSize.y));
    vec2 q = abs((vLocal - 0.5) * vSize) - (halfSize - radius);
    float outside = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    float coverage = clamp(0.5 - outside, 0.0, 1.0);
    if (vShape.y > 0.0) coverage *= clamp(0.5 + outside + vShape.y, 0.0, 1.0);
    if (coverage <= 0.0) discard;
    fragColor = vec4(vColor.rgb, vColor.a * coverage);
}
)";

constexpr const char* kTextVertex = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aRect;
layout(location = 2) in vec4 aUv;
layout(location = 3) in vec4 aColor;
uniform vec2 uViewport;
out vec2 vUv;
out vec4 vColor;
void main() {
    // Atlas rows run from the top of a glyph down.
    vUv = vec2(mix(aUv.x, aUv.z, aCorner.x), mix(aUv.w, aUv.y, aCorner.y));
    vColor = aColor;
    gl_Position = vec4(mix(aRect.xy, aRect.zw, aCorner) / uViewport * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kTextFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
    fragColor = vec4(vColor.rgb, vColor.a * texture(uAtlas, vUv).r);
}
)";

std::string WithFog(const char* source) { return std::string(kFogSource) + source; }

// Uniform values belong to a program, so each one that uses fog has its own locations and needs
// Set called after its Use.
struct FogUniforms {
    explicit FogUniforms(const ShaderProgram& program)
        : color(program.Location("uFogColor")), terms(program.Location("uFogTerms")) {}

    // Linear fog is (end - d) / (end - start), clamped; the exponential ones exp(-density d) and exp(-(density d)^2).
    static glm::vec4 Terms(const RenderFrame::Fog& fog) {
        // clamp(1) * exp(0) = 1: the shader runs the same formula and keeps the colour whole.
        if (!fog.enabled) return {1.0f, 0.0f, 0.0f, 0.0f};
        switch (fog.mode) {
        case RenderFrame::FogMode::Linear: {
            // With start 10 and end 60 the range is 50 and the terms are 1.2 and -0.02: depth 10
            // keeps 1, 35 keeps 0.5, 60 keeps 0. The floor prevents a division by zero when end is
            // not beyond start; fog then sets in as a hard wall at end.
            const float range = std::max(fog.end - fog.start, 1e-5f);
            return {fog.end / range, -1.0f / range, 0.0f, 0.0f};
        }
        case RenderFrame::FogMode::Exponential: return {1.0f, 0.0f, fog.density, 0.0f};
        // Density 0.01 leaves exp(-1), about 0.37, at depth 100 as the plain exponential does, but
        // exp(-4), about 0.02, at 200.
        case RenderFrame::FogMode::ExponentialSquared: return {1.0f, 0.0f, 0.0f, fog.density * fog.density};
        }
        return {1.0f, 0.0f, 0.0f, 0.0f};
    }

    void Set(const RenderFrame::Fog& fog) const {
        ShaderProgram::Set(color, fog.color);
        ShaderProgram::Set(terms, Terms(fog));
    }

    int color, terms;
};

// The lit program's uniforms; the molten one's also take the eye, for the heat's rim.
struct LitUniforms {
    // The plain program's colour does not depend on uEye, so its location is not asked for; GL
    // ignores a value set at location -1, which lets one `use` in DrawMeshes serve both programs.
    explicit LitUniforms(const ShaderProgram& program, bool molten)
        : view(program.Location("uView")), projection(program.Location("uProjection")),
          lightViewProjection(program.Location("uLightViewProjection")), eye(molten ? program.Location("uEye") : -1),
          lightDirection(program.Location("uLightDirection")), lightColor(program.Location("uLightColor")),
          ambient(program.Location("uAmbient")), shadowMap(program.Location("uShadowMap")),
          shadowBias(program.Location("uShadowBias")), fog(program) {}

    int view, projection, lightViewProjection, eye, lightDirection, lightColor, ambient, shadowMap, shadowBias;
    FogUniforms fog;
};

// One UI rectangle as the GPU reads it. The attributes of Resources::uiQuads name these fields by
// offset and kUiVertex by location, so the three must change together.
struct UiInstance {
    glm::vec4 rect;
    glm::vec4 color;
    glm::vec3 fill;
    glm::vec2 shape;
};

static_assert(std::is_standard_layout_v<RenderFrame::Particle>);

std::vector<GpuMesh> UploadPrimitives() {
    std::vector<GpuMesh> meshes;
    for (const PrimitiveMesh::Kind kind : PrimitiveMesh::kKinds) meshes.emplace_back(PrimitiveMesh::Get(kind));
    return meshes;
}

// The bound texture filters linearly and holds its edge texels beyond its edges.
void SmoothAndClamped() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// How far a receiver stands in front of the far side it is compared with before it counts as shaded, world units.
constexpr float kShadowBias = 0.15f;

// Whether a box reaches into the clip volume of `viewProjection`: tested against its six planes.
bool Reaches(const glm::mat4& viewProjection, const ShadowMap::Box& box) {
    // Transposed, the matrix gives its rows as columns, and row 3 plus or minus row 0, 1 or 2 is a
    // clip plane with its inside positive. The box is out when its centre lies further behind a
    // plane than its extent reaches: at -3 with a reach of 2 it is out, at -1 it stays. A box just
    // outside a corner of the volume may still pass, which costs a draw but loses nothing.
    const glm::mat4 rows = glm::transpose(viewProjection);
    for (int axis = 0; axis < 3; ++axis) {
        for (const float side : {1.0f, -1.0f}) {
            const glm::vec4 plane = rows[3] + side * rows[axis];
            const glm::vec3 normal(plane);
            if (glm::dot(normal, box.centre) + plane.w < -glm::dot(glm::abs(normal), box.extent)) return false;
        }
    }
    return true;
}

} // namespace

// Owns the GL objects and the lists the Draw steps share. Members are built in the order they are
// declared, so the programs must stay ahead of the location members that query them.
struct Renderer::Resources {
    explicit Resources(const std::string& fontPath)
        : primitives(UploadPrimitives()), lit("lit", kLitVertex, WithFog(kLitFragment)),
          molten("molten", kLitVertex, "#define MOLTEN\n" + WithFog(kLitFragment)),
          shadow("shadow", kShadowVertex, kShadowFragment), sky("sky", kSkyVertex, kSkyFragment),
          present("present", kPresentVertex, kPresentFragment),
          particle("particle", kParticleVertex, WithFog(kParticleFragment)), ui("ui", kUiVertex, kUiFragment),
          text("text", kTextVertex, kTextFragment), font(fontPath) {
        glGenVertexArrays(1, &skyVertexArray);
        // Batch i belongs to primitive i, the order BatchFor indexes by. The batches keep pointers
        // into `primitives`, so that vector must not grow after this.
        for (std::size_t i = 0; i < primitives.size(); ++i)
            batches.emplace_back(&primitives[i], PrimitiveMesh::Get(PrimitiveMesh::kKinds[i]));
    }
    ~Resources() {
        ReleaseScene();
        glDeleteVertexArrays(1, &skyVertexArray);
    }
    Resources(const Resources&) = delete;
    Resources& operator=(const Resources&) = delete;

    // The framebuffer the world is drawn into at a lower size; made, and remade, when that size changes.
    void UseSceneTarget(glm::ivec2 size) {
        if (size == sceneTargetSize && sceneFramebuffer) return;
        ReleaseScene();
        glGenTextures(1, &sceneColor);
        glBindTexture(GL_TEXTURE_2D, sceneColor);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        SmoothAndClamped();
        glBindTexture(GL_TEXTURE_2D, 0);
        glGenRenderbuffers(1, &sceneDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
        glGenFramebuffers(1, &sceneFramebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, sceneFramebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
        const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        if (!complete) throw std::runtime_error("Renderer: the scaled scene's framebuffer is incomplete");
        sceneTargetSize = size;
    }
    void ReleaseScene() {
        if (!sceneFramebuffer) return;
        glDeleteFramebuffers(1, &sceneFramebuffer);
        glDeleteRenderbuffers(1, &sceneDepth);
        glDeleteTextures(1, &sceneColor);
        sceneFramebuffer = sceneDepth = sceneColor = 0;
    }

    // The instances of one mesh in this frame, and the mesh's bounds, for culling.
    struct Batch {
        Batch(GpuMesh* mesh, const MeshData& data) : mesh(mesh) {
            const MeshData::Bounds intact = data.BoundsAt(0.0f);
            intactLow = intact.min;
            intactHigh = intact.max;
            // The offset range starts at zero, so a mesh without molten offsets keeps it empty and
            // BoxOf leaves its intact bounds alone.
            for (const glm::vec3& offset : data.moltenPositionOffsets) {
                offsetLow = glm::min(offsetLow, offset);
                offsetHigh = glm::max(offsetHigh, offset);
            }
        }
        // Round an instance: every vertex moves along its molten offset by the blend, so no further than the least
        // and the most of the offsets take it.
        ShadowMap::Box BoxOf(const GpuMesh::Instance& instance) const {
            // Intact bounds of -0.5..0.5 with offsets of -0.2..0.4 at blend 0.5 become -0.6..0.7.
            const glm::vec3 low = intactLow + instance.blend * offsetLow;
            const glm::vec3 high = intactHigh + instance.blend * offsetHigh;
            const glm::mat3 linear(instance.model);
            // The absolute columns of the model matrix give the half-size of the world-aligned box
            // round the turned one: a unit cube turned 45 degrees about one axis reaches 0.5 *
            // 0.707 + 0.5 * 0.707 = 0.707 along the other two.
            const glm::mat3 reach(glm::abs(linear[0]), glm::abs(linear[1]), glm::abs(linear[2]));
            return {glm::vec3(instance.model * glm::vec4(0.5f * (low + high), 1.0f)), reach * (0.5f * (high - low))};
        }
        GpuMesh* mesh;
        glm::vec3 intactLow{0.0f}, intactHigh{0.0f};
        glm::vec3 offsetLow{0.0f}, offsetHigh{0.0f};
        std::vector<GpuMesh::Instance> lit;     // those the camera sees
        std::vector<GpuMesh::Instance> casters; // all of them: the sun's box holds the whole level
        std::vector<ShadowMap::Box> boxes;      // round each caster
        std::vector<float> depths;              // how far back along the view each lit instance reaches
        std::vector<std::size_t> order;         // lit instances nearest first
        std::vector<GpuMesh::Instance> sorted;  // the solid ones among them, in that order
        std::vector<GpuMesh::Instance> sortedMolten;
        float reach = 0; // how far back along the view the batch's lit instances go
    };

    // Finds the batch of a draw's mesh. An asset is uploaded and measured on first sight and found
    // by its id from then on, so later changes to its data under the same id are not picked up.
    // The reference holds only until another call adds a batch, as that may move the vector.
    Batch& BatchFor(const RenderFrame::MeshDraw& draw) {
        // Indexing by the enum's value works only while kKinds lists the kinds in the enum's
        // order.
        if (!draw.asset) return batches[static_cast<std::size_t>(draw.mesh)];
        const auto found = assetBatches.find(draw.assetId);
        if (found != assetBatches.end()) return batches[found->second];
        // An unordered_map keeps its elements in place when it grows, so the pointer the batch
        // stores stays good.
        GpuMesh& uploaded = assetMeshes.emplace(draw.assetId, GpuMesh(*draw.asset)).first->second;
        assetBatches.emplace(draw.assetId, batches.size());
        return batches.emplace_back(&uploaded, *draw.asset);
    }

    std::vector<GpuMesh> primitives;              // in PrimitiveMesh::kKinds order
    std::unordered_map<int, GpuMesh> assetMeshes; // by the asset's instance id
    std::unordered_map<int, std::size_t> assetBatches;
    std::vector<Batch> batches; // the primitives' first, then each asset's as it was first drawn
    ShaderProgram lit;
    ShaderProgram molten; // the same, with the heat of molten metal: only what has begun to melt pays for it
    ShaderProgram shadow;
    ShaderProgram sky;
    ShaderProgram present;
    ShaderProgram particle;
    ShaderProgram ui;
    ShaderProgram text;
    FontAtlas font;
    ShadowMap shadowMap;
    std::vector<ShadowMap::Layer> shadowLayers;
    std::vector<ShadowMap::Box> seen; // round each mesh the camera sees this frame

    LitUniforms litAt{lit, false};
    LitUniforms moltenAt{molten, true};

    int shadowLightViewProjection = shadow.Location("uLightViewProjection");

    struct {
        int inverseViewProjection, zenith, horizon, ground;
    } skyAt{sky.Location("uInverseViewProjection"), sky.Location("uZenith"), sky.Location("uHorizon"),
            sky.Location("uGround")};
    struct {
        int view, projection, glow;
    } particleAt{particle.Location("uView"), particle.Location("uProjection"), particle.Location("uGlow")};
    FogUniforms particleFog{particle};
    int presentScene = present.Location("uScene");
    int uiViewport = ui.Location("uViewport");
    int textViewport = text.Location("uViewport");
    int textAtlas = text.Location("uAtlas");

    QuadBatch particles{sizeof(RenderFrame::Particle),
                        {{1, 3, offsetof(RenderFrame::Particle, position)},
                         {2, 1, offsetof(RenderFrame::Particle, size)},
                         {3, 4, offsetof(RenderFrame::Particle, color)},
                         {4, 3, offsetof(RenderFrame::Particle, streak)}}};
    QuadBatch uiQuads{sizeof(UiInstance),
                      {{1, 4, offsetof(UiInstance, rect)},
                       {2, 4, offsetof(UiInstance, color)},
                       {3, 3, offsetof(UiInstance, fill)},
                       {4, 2, offsetof(UiInstance, shape)}}};
    QuadBatch glyphs{sizeof(FontAtlas::Quad),
                     {{1, 4, offsetof(FontAtlas::Quad, rect)},
                      {2, 4, offsetof(FontAtlas::Quad, uv)},
                      {3, 4, offsetof(FontAtlas::Quad, color)}}};
    unsigned skyVertexArray = 0; // core GL draws only with an array bound, even one without attributes

    std::vector<UiInstance> uiInstances;
    std::vector<FontAtlas::Quad> glyphQuads;

    std::vector<std::size_t> drawOrder; // batches with lit instances, in the order they are drawn
    unsigned sceneFramebuffer = 0, sceneColor = 0, sceneDepth = 0;
    glm::ivec2 sceneTargetSize{0};
    bool scaled = false;     // this frame's world goes into the scene framebuffer
    glm::ivec2 sceneSize{0}; // and is drawn at this size
    PassTimer timer;
    long long shadowTexels = 0; // drawn this frame
};

// The window's GL context must be current, since Resources compiles programs and uploads meshes. A
// throw in a constructor skips the destructor: `resources` frees itself, while each later step
// must undo by hand what Dear ImGui had started before it.
Renderer::Renderer(Window& window, const std::string& fontPath) : window(window) {
    if (rendererAlive) throw std::logic_error("Renderer: another renderer exists; the GUI backends allow only one");
    resources = std::make_unique<Resources>(fontPath);
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // no layout file dropped in the working folder
    if (!ImGui_ImplSDL2_InitForOpenGL(window.Handle(), window.GlContext())) {
        ImGui::DestroyContext();
        throw std::runtime_error("Renderer: Dear ImGui's SDL2 backend does not start");
    }
    if (!ImGui_ImplOpenGL3_Init(GlFlavour::Current().glslVersion)) {
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
        throw std::runtime_error("Renderer: Dear ImGui's OpenGL 3 backend does not start");
    }
    window.SetSdlEventHook([](const SDL_Event& event) { ImGui_ImplSDL2_ProcessEvent(&event); });
    rendererAlive = true;
}

// The event hook goes first, so that no event reaches a closed backend. `resources` is freed after
// this body and deletes GL objects, so the window and its context must outlive the renderer.
Renderer::~Renderer() {
    window.SetSdlEventHook(nullptr);
    if (guiFrameOpen) ImGui::EndFrame();
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    rendererAlive = false;
}

// Call at most once before each Draw; GUI calls go between the two. The backends go first because
// ImGui::NewFrame reads the display size, time and input they set.
void Renderer::BeginGui() {
    if (guiFrameOpen) throw std::logic_error("Renderer: BeginGui called again before the frame was drawn");
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    guiFrameOpen = true;
}

// An active item counts too, so a slider still being dragged holds the pointer after it has slid
// off.
bool Renderer::GuiHasPointer() const { return ImGui::IsAnyItemHovered() || ImGui::IsAnyItemActive(); }

void Renderer::Finish() { glFinish(); }

void Renderer::SetRenderScale(float scale) { renderScale_ = std::clamp(scale, 0.3f, 1.0f); }

// Reads `scaled` and `sceneSize`, so Draw must set both first. DrawMeshes calls it again because
// the shadow map has a target of its own.
void Renderer::BindScene() {
    const Resources& r = *resources;
    glBindFramebuffer(GL_FRAMEBUFFER, r.scaled ? r.sceneFramebuffer : 0);
    glViewport(0, 0, r.sceneSize.x, r.sceneSize.y);
}

void Renderer::SetStatsEnabled(bool enabled) { resources->timer.SetEnabled(enabled); }

RenderStats Renderer::TakeStats() { return resources->timer.Take(); }

void Renderer::CheckFrame(const RenderFrame& frame) const {
    for (std::size_t i = 0; i < frame.meshes.size(); ++i) {
        const float weight = frame.meshes[i].blendWeight;
        if (!MeshData::IsBlendWeightValid(weight))
            throw std::invalid_argument(
                fmt::format("RenderFrame: mesh draw {} has blend weight {}, outside 0..100", i, weight));
    }
    const auto checkFill = [](const char* kind, std::size_t i, const RenderFrame::UiQuad& quad) {
        // Written as a negated range so that NaN fails as well, since both comparisons are false
        // for it.
        if (!(quad.fillAmount >= 0.0f && quad.fillAmount <= 1.0f))
            throw std::invalid_argument(
                fmt::format("RenderFrame: {} {} has fill amount {}, outside 0..1", kind, i, quad.fillAmount));
    };
    for (std::size_t i = 0; i < frame.uiQuads.size(); ++i) checkFill("UI quad", i, frame.uiQuads[i]);
    for (std::size_t i = 0; i < frame.worldQuads.size(); ++i) checkFill("world quad", i, frame.worldQuads[i].quad);
    if (!(glm::length(frame.light.direction) > 0.0f))
        throw std::invalid_argument("RenderFrame: the light direction is zero");
}

// Needs the GL context current. The order of the steps matters: the sky fills what the meshes'
// depth leaves open, blended particles need both behind them, and the overlay goes onto the
// full-size window.
void Renderer::Draw(const RenderFrame& frame) {
    CheckFrame(frame);
    const glm::ivec2 size = window.DrawableSize();
    Resources& r = *resources;
    // 1920 x 1080 at 0.5 gives 960 x 540; the floor of one pixel keeps the target valid for a tiny
    // window.
    r.sceneSize = glm::max(glm::ivec2(glm::round(glm::vec2(size) * renderScale_)), glm::ivec2(1));
    r.scaled = r.sceneSize != size;
    if (r.scaled) r.UseSceneTarget(r.sceneSize);
    BindScene();
    // glClear obeys the scissor box and the colour and depth masks, so they are reset before it.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    glClearColor(frame.skyColor.r, frame.skyColor.g, frame.skyColor.b, frame.skyColor.a);
    // The sky covers whatever the meshes leave, so its colour needs no clearing. The stencil is cleared with the
    // depth it shares its words with: a clear of the depth alone must keep every stencil byte, pixel by pixel.
    glClear((frame.skybox ? 0 : GL_COLOR_BUFFER_BIT) | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    PassTimer& timer = resources->timer;
    // DrawMeshes returns early on a frame without meshes, and EndFrame must not count the last
    // frame's texels again.
    resources->shadowTexels = 0;
    DrawMeshes(frame);
    // After the meshes, so that only the pixels they left are shaded.
    if (frame.skybox) {
        timer.Begin(RenderStats::Opaque);
        DrawSky(frame);
        timer.End();
    }
    timer.Begin(RenderStats::Particles);
    DrawParticles(frame);
    timer.End();
    // The stretch to window size and the Dear ImGui pass are timed as part of Ui.
    timer.Begin(RenderStats::Ui);
    if (r.scaled) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, size.x, size.y);
        // The stretched picture replaces the whole window, so neither depth nor blending may hold
        // any of it back; the clear above went to the scene's framebuffer, not to the window.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        r.present.Use();
        ShaderProgram::Set(r.presentScene, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, r.sceneColor);
        glBindVertexArray(r.skyVertexArray);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    DrawOverlay(frame);
    if (guiFrameOpen) {
        // Ends the GUI frame and builds its draw lists, which is needed even if there turns out to
        // be nothing to draw.
        ImGui::Render();
        // An empty GUI frame would still save and restore the whole GL state.
        if (ImGui::GetDrawData()->TotalVtxCount > 0) ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
        guiFrameOpen = false;
    }
    timer.End();
    timer.EndFrame(r.shadowTexels, r.sceneSize.x, r.sceneSize.y);

    // Leave GL as a fresh context has it, so nothing drawn next inherits this frame's state.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glUseProgram(0);
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

void Renderer::DrawSky(const RenderFrame& frame) {
    const Resources& r = *resources;
    // At the far plane: it fills what is still at the cleared depth.
    glEnable(GL_DEPTH_TEST);
    // The sky's depth is exactly the cleared 1.0, which the usual GL_LESS would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    r.sky.Use();
    // Only the rotation of the view goes in, so the sky turns with the camera but does not come
    // nearer as it moves.
    ShaderProgram::Set(r.skyAt.inverseViewProjection,
                       glm::inverse(frame.projection * glm::mat4(glm::mat3(frame.view))));
    ShaderProgram::Set(r.skyAt.zenith, frame.skybox->zenith);
    ShaderProgram::Set(r.skyAt.horizon, frame.skybox->horizon);
    ShaderProgram::Set(r.skyAt.ground, frame.skybox->ground);
    glBindVertexArray(r.skyVertexArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glDepthMask(GL_TRUE);
    // DrawParticles sets no depth function of its own and relies on this one.
    glDepthFunc(GL_LESS);
}

void Renderer::DrawMeshes(const RenderFrame& frame) {
    if (frame.meshes.empty()) return;
    Resources& r = *resources;
    // Batches not used this frame are emptied too, or they would draw the instances of an earlier
    // one.
    for (Resources::Batch& batch : r.batches) {
        batch.lit.clear();
        batch.casters.clear();
        batch.boxes.clear();
        batch.depths.clear();
        batch.reach = 0;
    }
    const glm::mat4 camera = frame.projection * frame.view;
    r.seen.clear();
    for (const RenderFrame::MeshDraw& draw : frame.meshes) {
        const glm::mat3 linear(draw.model);
        // A mesh scaled to nothing covers no pixel and has no normals.
        if (glm::determinant(linear) == 0.0f) continue;
        Resources::Batch& batch = r.BatchFor(draw);
        // The inverse transpose keeps normals at right angles to surfaces under uneven scale; the
        // zero determinant skipped above has no inverse. A weight of 25 becomes a blend of 0.25.
        const GpuMesh::Instance instance{draw.model, glm::inverseTranspose(linear), draw.color, draw.emission,
                                         draw.blendWeight / MeshData::kMaxBlendWeight};
        // The camera draws what it sees; the sun's pass, everything, as what is out of sight may shade what is not.
        const ShadowMap::Box box = batch.BoxOf(instance);
        if (Reaches(camera, box)) {
            batch.lit.push_back(instance);
            // View depth of the box's centre plus its half diagonal, an upper bound whichever way
            // the camera looks: a centre at 20 with an extent of (3, 4, 0) gives 25.
            const float reach = (frame.view * glm::vec4(box.centre, 1.0f)).z + glm::length(box.extent);
            batch.depths.push_back(reach);
            batch.reach = std::max(batch.reach, reach);
            r.seen.push_back(box);
        }
        batch.casters.push_back(instance);
        batch.boxes.push_back(box);
    }

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW); // our triangles wind clockwise seen from outside
    // The layers hold pointers into the batches, so they are collected only after the last
    // BatchFor, which could have moved them.
    r.shadowLayers.clear();
    for (Resources::Batch& batch : r.batches) r.shadowLayers.push_back({batch.mesh, &batch.casters, &batch.boxes});
    r.timer.Begin(RenderStats::Shadow);
    r.shadowTexels =
        r.shadowMap.Update(frame.light.direction, r.seen, r.shadowLayers, r.shadow, r.shadowLightViewProjection);
    r.timer.End();

    r.timer.Begin(RenderStats::Opaque);
    BindScene();
    glCullFace(GL_BACK);
    // Nearest first, so that what is hidden fails the depth test before it is shaded: by how far back each instance
    // reaches, within a batch and batch by batch, so that the ground, under all and reaching farthest, comes last
    // (by its centre it would come before whatever stands on its far half).
    r.drawOrder.clear();
    for (std::size_t i = 0; i < r.batches.size(); ++i) {
        Resources::Batch& batch = r.batches[i];
        if (batch.lit.empty()) continue;
        r.drawOrder.push_back(i);
        // Indices are sorted instead of the instances, whose matrices are costly to move; each
        // instance is then copied once, in order.
        batch.order.resize(batch.lit.size());
        for (std::size_t k = 0; k < batch.order.size(); ++k) batch.order[k] = k;
        std::sort(batch.order.begin(), batch.order.end(),
                  [&batch](std::size_t a, std::size_t b) { return batch.depths[a] < batch.depths[b]; });
        batch.sorted.clear();
        batch.sortedMolten.clear();
        for (const std::size_t k : batch.order)
            (batch.lit[k].blend > 0.0f ? batch.sortedMolten : batch.sorted).push_back(batch.lit[k]);
    }
    std::sort(r.drawOrder.begin(), r.drawOrder.end(),
              [&r](std::size_t a, std::size_t b) { return r.batches[a].reach < r.batches[b].reach; });
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, r.shadowMap.Texture());
    // Makes a program current and gives it the frame's values; the lit and the molten program each
    // keep their own, so both need the full set.
    const auto use = [&](const ShaderProgram& program, const LitUniforms& at) {
        program.Use();
        ShaderProgram::Set(at.view, frame.view);
        ShaderProgram::Set(at.projection, frame.projection);
        ShaderProgram::Set(at.lightViewProjection, r.shadowMap.viewProjection());
        // The shader compares depths of 0..1, so the world-unit bias is divided by the map's depth
        // range: 0.15 over a range of 60 is 0.0025.
        ShaderProgram::Set(at.shadowBias, kShadowBias / r.shadowMap.depthRange());
        ShaderProgram::Set(at.eye, glm::vec3(glm::inverse(frame.view)[3]));
        ShaderProgram::Set(at.lightDirection, glm::normalize(frame.light.direction));
        ShaderProgram::Set(at.lightColor, frame.light.color * frame.light.intensity);
        ShaderProgram::Set(at.ambient, frame.light.ambient);
        ShaderProgram::Set(at.shadowMap, 0);
        at.fog.Set(frame.fog);
    };
    use(r.lit, r.litAt);
    bool anyMolten = false;
    for (const std::size_t i : r.drawOrder) {
        r.batches[i].mesh->Draw(r.batches[i].sorted, 1);
        anyMolten = anyMolten || !r.batches[i].sortedMolten.empty();
    }
    if (anyMolten) {
        use(r.molten, r.moltenAt);
        for (const std::size_t i : r.drawOrder) r.batches[i].mesh->Draw(r.batches[i].sortedMolten, 2);
    }
    glBindTexture(GL_TEXTURE_2D, 0);
    // The full-screen triangles of the sky and the stretch wind counter-clockwise and would be
    // culled as back faces, since GL_CW is the front here.
    glDisable(GL_CULL_FACE);
    r.timer.End();
}

// Draws the blended particles, then the glowing ones over them, against the meshes' depth. The
// lists are not sorted here, so blended particles overlap in the order the frame gives them.
void Renderer::DrawParticles(const RenderFrame& frame) {
    if (frame.particles.empty() && frame.glowParticles.empty()) return;
    Resources& r = *resources;
    // Set here as well because a frame without meshes and sky arrives with the test off.
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE); // see-through discs must not hide each other
    glEnable(GL_BLEND);
    r.particle.Use();
    ShaderProgram::Set(r.particleAt.view, frame.view);
    ShaderProgram::Set(r.particleAt.projection, frame.projection);
    r.particleFog.Set(frame.fog);
    ShaderProgram::Set(r.particleAt.glow, 0);
    // Colour is mixed by alpha, while the target's own alpha gathers coverage: 0.5 over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    r.particles.Draw(frame.particles);
    ShaderProgram::Set(r.particleAt.glow, 1);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    r.particles.Draw(frame.glowParticles);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Draws the flat things on top: world quads, world texts, then the screen's layers. Without a
// depth test the order of drawing alone decides what covers what, so bars and labels in the world
// show through walls.
void Renderer::DrawOverlay(const RenderFrame& frame) {
    Resources& r = *resources;
    const glm::vec2 viewport(window.DrawableSize());
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    const auto drawGlyphs = [&] {
        if (r.glyphQuads.empty()) return;
        r.text.Use();
        ShaderProgram::Set(r.textViewport, viewport);
        ShaderProgram::Set(r.textAtlas, 0);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, r.font.Texture());
        r.glyphs.Draw(r.glyphQuads);
    };

    // `pixels` turns the quad's radius and border into pixels: 1 on the screen, pixels per world unit in the world.
    const auto addQuad = [&](const RenderFrame::UiQuad& quad, glm::vec2 min, glm::vec2 max, float pixels) {
        // The method travels as its enum number, 0, 1 or 2, which kUiFragment tells apart at 0.5
        // and 1.5; reordering FillMethod would break the shader.
        r.uiInstances.push_back(
            {glm::vec4(min, max), quad.color,
             glm::vec3(static_cast<float>(quad.fillMethod), quad.fillAmount, quad.fillFromEnd ? 1.0f : 0.0f),
             glm::vec2(quad.cornerRadius, quad.borderWidth) * pixels});
    };
    const auto drawQuads = [&] {
        if (r.uiInstances.empty()) return;
        r.ui.Use();
        ShaderProgram::Set(r.uiViewport, viewport);
        r.uiQuads.Draw(r.uiInstances);
    };

    // Where a world point lands on the screen and how many pixels a world unit spans there, across and up;
    // projection[0][0] and [1][1] over w hold that for either kind of projection. Nothing behind the eye or
    // beyond the depth range.
    const glm::mat4 viewProjection = frame.projection * frame.view;
    const auto project = [&](glm::vec3 position, glm::vec2& screen, glm::vec2& pixelsPerUnit) {
        const glm::vec4 clip = viewProjection * glm::vec4(position, 1.0f);
        // w <= 0 is at or behind the eye, where the division would mirror the point onto the
        // screen; z outside -w..w is beyond the near or far plane.
        if (clip.w <= 0.0f || clip.z < -clip.w || clip.z > clip.w) return false;
        screen = (glm::vec2(clip) / clip.w * 0.5f + 0.5f) * viewport;
        // With projection[0][0] = 1, a width of 800 and w = 10, one unit spans 1 * 0.5 * 800 / 10
        // = 40 pixels; at w = 20 it spans 20.
        pixelsPerUnit = glm::vec2(frame.projection[0][0], frame.projection[1][1]) * 0.5f * viewport / clip.w;
        return true;
    };

    r.uiInstances.clear();
    for (const RenderFrame::WorldQuad& world : frame.worldQuads) {
        // Sideways the point is not tested, so a quad whose position is off the screen's edge
        // still shows the part that reaches in.
        glm::vec2 screen, pixelsPerUnit;
        if (project(world.position, screen, pixelsPerUnit))
            addQuad(world.quad, screen + world.quad.min * pixelsPerUnit, screen + world.quad.max * pixelsPerUnit,
                    pixelsPerUnit.x);
    }
    drawQuads();

    r.glyphQuads.clear();
    for (const RenderFrame::WorldText& label : frame.worldTexts) {
        glm::vec2 screen, pixelsPerUnit;
        if (project(label.position, screen, pixelsPerUnit))
            r.font.Layout(label.text, screen, label.size * pixelsPerUnit.y, label.anchor, label.color, r.glyphQuads);
    }
    drawGlyphs();

    // Screen UI layer by layer (both lists come sorted by layer): a layer's quads, then its texts over them.
    const auto& quads = frame.uiQuads;
    const auto& texts = frame.screenTexts;
    // Walks both lists at once; each turn takes the lowest layer at their heads, with INT_MAX for
    // a list that has run out. Quads on layers 0, 0, 2 and texts on 0, 1 make three turns: two
    // quads and a text, one text, one quad. Unsorted lists would split a layer over several turns
    // and draw it out of order.
    for (size_t q = 0, t = 0; q < quads.size() || t < texts.size();) {
        const int layer =
            std::min(q < quads.size() ? quads[q].layer : INT_MAX, t < texts.size() ? texts[t].layer : INT_MAX);
        r.uiInstances.clear();
        for (; q < quads.size() && quads[q].layer == layer; ++q) addQuad(quads[q], quads[q].min, quads[q].max, 1.0f);
        drawQuads();
        r.glyphQuads.clear();
        for (; t < texts.size() && texts[t].layer == layer; ++t) {
            const RenderFrame::ScreenText& label = texts[t];
            if (label.shadow) {
                // Size 32 gives 1.6 pixels; below size 20 the offset stays at 1, so small text
                // still shows its shadow.
                const float offset = std::max(1.0f, label.size * 0.05f);
                // Laid out before the text, so it is drawn beneath; its alpha follows the text's,
                // so both fade together, and the same maxWidth shrinks both alike.
                r.font.Layout(label.text, label.position + glm::vec2(offset, -offset), label.size, label.anchor,
                              glm::vec4(0.0f, 0.0f, 0.0f, 0.6f * label.color.a), r.glyphQuads, label.maxWidth);
            }
            r.font.Layout(label.text, label.position, label.size, label.anchor, label.color, r.glyphQuads,
                          label.maxWidth);
        }
        drawGlyphs();
    }
    glDisable(GL_BLEND);
}

} // namespace ember
