/*
 * Checks that a world's hash depends on its state alone. A helper builds the same two-object scene
 * in a new world for each call, lets the caller alter it, and hashes the world together with the
 * random generator and the clock. The test compares an untouched scene first with one whose
 * instance ids are shifted, which must match, and then with scenes that each differ in one
 * respect, which must not.
 */
#include "ember/core/StateHash.h"
#include "ember/core/GameObject.h"
#include "ember/core/Random.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// A small scene, `change` applied to it, hashed; `before` objects made and destroyed first shift every instance id.
uint64_t Hash(int before, const std::function<void(ember::GameObject&, ember::GameObject&)>& change) {
    testing_support::TestWorld world;
    for (int i = 0; i < before; ++i) world.DestroyImmediate(world.CreateGameObject("scratch"));
    ember::GameObject& parent = world.CreateGameObject("Machine");
    ember::GameObject& child = world.CreateGameObject("Nozzle");
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition({0, 1.5f, 2});
    change(parent, child);
    // Seeded last, so the generator adds the same to every hash and only the change can make a
    // difference.
    ember::Random::InitState(7);
    ember::StateHash hash;
    hash.AddWorld(world);
    hash.AddRandomAndClock();
    return hash.value();
}

} // namespace

TEST(StateHash, FollowsTheStateNotTheProcess) {
    const auto same = [](ember::GameObject&, ember::GameObject&) {};
    const uint64_t base = Hash(0, same);
    EXPECT_EQ(Hash(5, same), base) << "instance ids are not state";
    const std::function<void(ember::GameObject&, ember::GameObject&)> changes[] = {
        [](ember::GameObject&, ember::GameObject& c) {
            // The nearest float above 1.5, so even the smallest possible step in one coordinate
            // must alter the hash.
            c.transform().SetLocalPosition({0, 1.5000001f, 2});
        },
        [](ember::GameObject&, ember::GameObject& c) { c.SetName("Nozzle2"); },
        [](ember::GameObject&, ember::GameObject& c) { c.SetActive(false); },
        [](ember::GameObject& p, ember::GameObject& c) { c.transform().SetParent(nullptr, false); },
        [](ember::GameObject& p, ember::GameObject&) {
            p.transform().SetLocalScale({1, 1, -1});
        },
        [](ember::GameObject&, ember::GameObject&) { ember::World::Current().CreateGameObject("Extra"); },
    };
    for (size_t i = 0; i < std::size(changes); ++i) EXPECT_NE(Hash(0, changes[i]), base) << "change " << i;
}
