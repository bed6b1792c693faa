// Nothing meltable may stand in the machine's fire where the machine starts: the fire burns from the first frame,
// so such an object melts on the start screen and counts towards the quota before the level has begun.
#include "ember/content/SceneChecks.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/math/Bounds.h"
#include "ember/math/Mathf.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/physics/Collider.h"
#include "ember/physics/PhysicsSettings.h"
#include "game/flow/LevelsInScene.h"
#include "game/stage/FireParticle.h"
#include "game/stage/Meltable.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Flame {
    const ember::ParticleSystem* emitter;
    std::vector<ember::Vector3> points; // where its particles pass, in the levels' own space
};

// The places a particle of the emitter passes in its life, along the cone's axis and around two rings of it, at
// a sixtieth of a second apart: the steps in which the game sweeps it against the colliders.
Flame FlameOf(const ember::ParticleSystem& emitter, const LevelsInScene& levels) {
    Flame flame{&emitter, {}};
    const ember::Vector3 origin = emitter.transform().position();
    const ember::Quaternion turn = emitter.transform().rotation();
    const ember::Vector3 gravity = ember::PhysicsSettings::gravity() * emitter.gravityModifier();
    const float cone = ember::Mathf::Clamp(emitter.coneAngle(), 0.0f, 180.0f) * ember::Mathf::Deg2Rad;
    constexpr int kAround = 12;
    constexpr float kStep = 1.0f / 60.0f;
    for (const float ring : {0.0f, 0.5f, 1.0f}) {
        for (int k = 0; k < (ring == 0.0f ? 1 : kAround); ++k) {
            const float around = 2.0f * ember::Mathf::PI * static_cast<float>(k) / kAround;
            const float off = cone * ring;
            const ember::Vector3 direction =
                turn * ember::Vector3(ember::Mathf::Sin(off) * ember::Mathf::Cos(around),
                                      ember::Mathf::Sin(off) * ember::Mathf::Sin(around), ember::Mathf::Cos(off));
            for (float t = kStep; t <= emitter.startLifetime(); t += kStep)
                flame.points.push_back(
                    levels.ToLevel(origin + direction * (emitter.startSpeed() * t) + gravity * (0.5f * t * t)));
        }
    }
    return flame;
}

bool Burns(const Flame& flame, const ember::Collider& collider) {
    const int layerBit = 1 << collider.gameObject().layer();
    if (collider.isTrigger() || (flame.emitter->collidesWith().value & layerBit) == 0) return false;
    const ember::Bounds bounds = collider.bounds();
    for (const ember::Vector3& point : flame.points)
        if (bounds.Contains(point) && (collider.ClosestPoint(point) - point).sqrMagnitude() < 1e-6f) return true;
    return false;
}

void CheckFireReach(const ember::SceneChecks::Scene& scene, std::vector<std::string>& warnings) {
    const LevelsInScene levels(scene);
    std::vector<Flame> flames;
    for (const FireParticle* fire : levels.Own<FireParticle>())
        if (const auto* emitter = fire->GetComponent<ember::ParticleSystem>(); emitter && emitter->collision())
            flames.push_back(FlameOf(*emitter, levels));
    if (flames.empty()) return;
    for (const LevelsInScene::Level& level : levels.levels())
        for (const Meltable* meltable : levels.In<Meltable>(level)) {
            std::vector<ember::Collider*> colliders;
            meltable->gameObject().GetComponents(colliders);
            for (const Flame& flame : flames) {
                const bool burns = std::any_of(colliders.begin(), colliders.end(),
                                               [&flame](const ember::Collider* c) { return Burns(flame, *c); });
                if (!burns) continue;
                warnings.push_back(levels.WhereObject(*meltable) + ": stands in the machine's fire (" +
                                   flame.emitter->gameObject().name() +
                                   ") where the machine starts, so it melts before the level starts");
                break;
            }
        }
}

[[maybe_unused]] const bool registered = (ember::SceneChecks::AddWarning(CheckFireReach), true);

} // namespace
