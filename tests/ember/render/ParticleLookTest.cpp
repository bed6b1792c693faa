// How particles and trails reach the frame, read headless: a particle renderer sorts its system into the glowing or
// the blended list and shades each particle by its age; a trail leaves fading bands along the path its object took.
#include "ember/content/ContentLoader.h"
#include "ember/core/Objects.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/render/SceneRenderer.h"
#include "ember/render/TrailRenderer.h"
#include "support/TestWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <filesystem>

namespace ember {
namespace {

constexpr double kFrame = 1.0 / 60;

void Load(const char* scene) {
    ContentLoader loader(std::filesystem::temp_directory_path());
    loader.LoadSceneText("scenes/Look.json", scene);
    loader.ThrowIfErrors();
}

TEST(ParticleLook, ParticlesTakeTheirRenderersBlendAndTheirColourAndSizeByAge) {
    testing_support::TestWorld world;
    // Lifetimes of one second, born still so they stay where they are; no emission of their own.
    Load(R"({"objects": [
      {"name": "Fire", "components": [
        {"type": "ParticleSystem", "emissionRate": 0, "startSpeed": 0, "startLifetime": 1, "startSize": 2,
         "startColor": [1, 1, 1, 0.5]},
        {"type": "ParticleSystemRenderer", "blendMode": "Additive", "colorOverLifetime": [[1, 1, 0.5], [1, 0.4, 0], [0.2, 0, 0, 0]],
         "sizeOverLifetime": [1, 3], "streak": 0.5}]},
      {"name": "Smoke", "components": [
        {"type": "ParticleSystem", "emissionRate": 0, "startSpeed": 3, "startLifetime": 1},
        {"type": "ParticleSystemRenderer", "blendMode": "Alpha"}]},
      {"name": "Plain", "components": [{"type": "ParticleSystem", "emissionRate": 0, "startSpeed": 0}]}]})");
    for (ParticleSystem* system : FindObjectsOfType<ParticleSystem>()) system->Emit(1);
    for (int i = 0; i < 30; ++i) world.Step(kFrame); // half their lives

    SceneRenderer scene;
    const RenderFrame& frame = scene.Fill();
    ASSERT_EQ(frame.glowParticles.size(), 1u);
    ASSERT_EQ(frame.particles.size(), 2u);
    const RenderFrame::Particle& fire = frame.glowParticles[0];
    // Half way: the middle key times the start colour, half way between the sizes times the start size.
    EXPECT_NEAR(fire.color.r, 1.0f, 0.02f);
    EXPECT_NEAR(fire.color.g, 0.4f, 0.03f);
    EXPECT_NEAR(fire.color.a, 0.5f, 0.02f);
    EXPECT_NEAR(fire.size, 4.0f, 0.1f);
    EXPECT_EQ(fire.streak, glm::vec3(0.0f)) << "a still particle has no streak";
    EXPECT_NEAR(glm::length(frame.particles[0].streak), 0.0f, 1e-6f) << "no streak unless asked for";
    EXPECT_EQ(frame.particles[1].color, glm::vec4(1.0f)) << "a system without a renderer keeps its colour";
}

TEST(ParticleLook, TrailsFollowTheirObjectAndForgetOldPlacesAndWhereTheyWereBeforeAPause) {
    testing_support::TestWorld world;
    Load(R"({"objects": [{"name": "Bullet", "components": [
        {"type": "TrailRenderer", "time": 0.1, "width": 0.2, "color": [1, 0.8, 0.2], "minVertexDistance": 0.05}]}]})");
    TrailRenderer& trail = *FindObjectOfType<TrailRenderer>();
    SceneRenderer scene;
    for (int i = 0; i < 12; ++i) {
        trail.transform().SetPosition(Vector3(0.2f * static_cast<float>(i), 0.0f, 0.0f));
        world.Step(kFrame);
        scene.Fill();
    }
    const RenderFrame& frame = scene.frame();
    // 0.1 s keeps six or seven places of the last frames, so five or six bands, the newest ending at the object.
    ASSERT_GE(frame.glowParticles.size(), 5u);
    ASSERT_LE(frame.glowParticles.size(), 6u);
    const RenderFrame::Particle& newest = frame.glowParticles.back();
    EXPECT_NEAR(newest.position.x, 2.2f, 1e-5f);
    EXPECT_NEAR(newest.streak.x, 0.2f, 1e-5f);
    EXPECT_GT(newest.color.a, frame.glowParticles.front().color.a);
    EXPECT_GT(newest.size, frame.glowParticles.front().size);

    trail.gameObject().SetActive(false);
    trail.gameObject().SetActive(true);
    trail.transform().SetPosition(Vector3(-5.0f, 0.0f, 0.0f));
    world.Step(kFrame);
    EXPECT_TRUE(scene.Fill().glowParticles.empty()) << "no band from where it was before";
}

} // namespace
} // namespace ember
