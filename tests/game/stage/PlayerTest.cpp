// The machine: its model from the upgrade and the drops, its fire damage, slow mode for exactly the frames its
// fire touches something, the collection flight of products, the bonus drops it picks up, and its reset when a
// new level's content has been created.
#include "StageScene.h"

#include "ember/core/Objects.h"
#include "ember/core/Random.h"
#include "ember/physics/BoxCollider.h"
#include "ember/services/Haptics.h"
#include "game/framework/events/EventManager.h"
#include "game/framework/variables/FloatVariable.h"
#include "game/movement/IOController.h"
#include "game/stage/LevelBonusManager.h"
#include "game/stage/Meltable.h"
#include "game/stage/Player.h"
#include "game/stage/ProductManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

using testing_support::Field;
using testing_support::SetField;

// Returns the index of the active one among Model0 to Model3, or -1 if none is active. Two active
// models fail the calling test, and the higher index is returned.
int ShownModel(StageScene& scene) {
    int shown = -1;
    for (int i = 0; i < 4; ++i)
        if (scene.Object("Model" + std::to_string(i)).activeSelf()) {
            EXPECT_EQ(shown, -1) << "one model at a time";
            shown = i;
        }
    return shown;
}

// A drop put down on the machine, the way the bonus manager throws one.
void DropOnMachine(StageScene& scene, const char* tag = "Drop") {
    ember::GameObject& drop = ember::Instantiate(scene.Object("Drop"));
    drop.SetTag(tag);
    // Placed before the step, so that the contact is found within that single step. The tag is
    // also set by then, since it decides whether the object counts as a drop.
    drop.transform().SetPosition(scene.Object("Machine").transform().position());
    scene.world.Step(0.02);
}

TEST(Player, TheModelFollowsTheUpgradeAndTheDropsUpToTheLastOne) {
    StageScene scene;
    scene.SetUpgrade("MachineLevel", 2);
    scene.Step();
    EXPECT_EQ(ShownModel(scene), 2);
    // The pulse counter is static and may already hold pulses, so only the difference is compared.
    const int pulses = ember::Haptics::mediumCount();
    DropOnMachine(scene, "Untagged");
    EXPECT_EQ(ShownModel(scene), 2) << "only drops count";
    DropOnMachine(scene);
    EXPECT_EQ(ShownModel(scene), 3);
    EXPECT_EQ(ember::Haptics::mediumCount(), pulses + 1);
    DropOnMachine(scene);
    // Upgrade 2 and three drops make level 5, but the models end at index 3. The bonus itself is
    // not cut off: it still counts all three drops.
    DropOnMachine(scene);
    EXPECT_EQ(ShownModel(scene), 3) << "levels beyond the last model show the last one";
    EXPECT_EQ(Field<int>(scene.Get<Player>("Machine"), "bonusLevel"), 3);

    // Drops on top of a stored level at the top of the ints still show the last model, not a wrapped-round one.
    scene.SetUpgrade("MachineLevel", INT_MAX);
    DropOnMachine(scene);
    EXPECT_EQ(ShownModel(scene), 3);
}

TEST(Player, FireDamageIsTheBasePlusALevelsWorthPerFireUpgrade) {
    StageScene scene;
    SetField(scene.Get<Player>("Machine"), "baseDamage", 5.0f);
    scene.SetUpgrade("FireDamage", 4);
    scene.Step();
    // Read through the Crate rather than the machine, which shows that the value reaches what is
    // being melted. With base 5 and upgrade 4, 15 means 2.5 for each level.
    EXPECT_FLOAT_EQ(Field<FloatReference>(scene.Get<Meltable>("Crate"), "fireDamage").Value(), 15.0f);
}

TEST(Player, SlowModeLastsExactlyTheFrameAfterEachContactWithALightPulse) {
    StageScene scene;
    scene.Step();
    auto& controller = scene.Get<IOController>("Machine");
    const int pulses = ember::Haptics::lightCount();
    // One shot before the loop and none inside it, so the 30 frames can hold only the contacts of
    // this shot.
    scene.Fire("LeftNozzle");
    std::vector<int> slowFrames;
    for (int frame = 0; frame < 30; ++frame) {
        scene.Step();
        if (Field<bool>(controller, "slowMode")) slowFrames.push_back(frame);
    }
    ASSERT_EQ(slowFrames.size(), 1u) << "one particle of one emitter of three, one contact";
    EXPECT_EQ(ember::Haptics::lightCount(), pulses + 1);
    EXPECT_LT(Field<float>(scene.Get<Meltable>("Barrel"), "currentHealth"), 10.0f);
}

TEST(Player, TwoProductsMeltedInOneFrameAreStoredInMeltOrderAndEachLandsWithOneEffect) {
    StageScene scene;
    scene.Step();
    // The limit of 400 frames ends the test if the Barrel never melts. Firing both nozzles before
    // each frame gives both objects their contacts in the same frames.
    for (int frame = 0; frame < 400 && scene.Object("Barrel").activeSelf(); ++frame) {
        scene.Fire("LeftNozzle");
        scene.Fire("RightNozzle");
        scene.Step();
        EXPECT_EQ(scene.Object("Barrel").activeSelf(), scene.Object("Anvil").activeSelf()) << "the same contact frames";
    }
    // A reference to the manager's own list, not a copy: the last check sees it emptied by
    // FillBullets.
    const auto& store = scene.Get<ProductManager>("Machine").BulletDataList();
    ASSERT_EQ(store.size(), 2u);
    EXPECT_EQ(store[0]->DefaultBulletCount(), 4) << "the Barrel melts first: it comes first in the scene";
    EXPECT_EQ(store[1]->DefaultBulletCount(), 3);

    std::vector<ember::GameObject*> flying;
    scene.world.ForEachObject([&](ember::GameObject& go) {
        // Idle copies in the pool bear the same name but are inactive, so the active ones are
        // those in flight.
        if (go.name() == "Product(Clone)" && go.activeSelf()) flying.push_back(&go);
    });
    ASSERT_EQ(flying.size(), 2u) << "the pool grew for the second";
    auto& collect = scene.Get<ember::ParticleSystem>("Collect");
    // With one particle to a burst, the particle count equals the number of effects played.
    SetField(collect, "burstCount", 1);
    // The melt frame and these 28 make 29; the next Step is the 30th, which completes half a
    // second at 60 frames a second.
    scene.Step(28); // the melt frame already moved them once
    EXPECT_TRUE(flying[0]->activeSelf() && flying[1]->activeSelf());
    EXPECT_EQ(collect.particleCount(), 0);
    scene.Step();
    EXPECT_FALSE(flying[0]->activeSelf() || flying[1]->activeSelf()) << "given back after 0.5 s";
    EXPECT_EQ(collect.particleCount(), 2);
    EXPECT_EQ(flying[0]->transform().parent(), &scene.Object("Machine").transform());
    // The product has become a child of the machine, so it is compared with Back in local
    // coordinates, which hold wherever the machine stands.
    EXPECT_NEAR((flying[0]->transform().localPosition() - scene.Object("Back").transform().localPosition()).magnitude(),
                0.0f, 1e-4f);

    scene.Get<ProductManager>("Machine").FillBullets();
    EXPECT_TRUE(store.empty());
}

TEST(Player, ANewLevelPutsTheMachineBackAtItsStartWithTheUpgradesModelAndFireAndTheFireOn) {
    StageScene scene;
    scene.SetUpgrade("MachineLevel", 1);
    scene.SetUpgrade("FireDamage", 3);
    auto& machine = scene.Object("Machine");
    // Moved off the origin before the first frame, so that going back to the start cannot be
    // mistaken for a reset to zero.
    machine.transform().SetPosition({1, 0, 2});
    scene.Step();
    DropOnMachine(scene);
    EXPECT_EQ(ShownModel(scene), 2);
    auto& player = scene.Get<Player>("Machine");
    player.DisableFire();
    // Position, rotation, bonus, fire and damage all differ from their start values before the
    // event, so each check after it can fail.
    machine.transform().SetPositionAndRotation({5, 0, -3}, ember::Quaternion::Euler(0, 70, 0));
    const float base = Field<float>(player, "baseDamage");
    EXPECT_FLOAT_EQ(Field<FloatReference>(player, "damage").Value(), base + 3 * Field<float>(player, "damagePerLevel"));
    scene.SetUpgrade("FireDamage", 0); // as a won level leaves it

    Orvane::Core::EventManager::CreateNextLevel();
    EXPECT_EQ(machine.transform().position(), ember::Vector3(1, 0, 2));
    EXPECT_EQ(machine.transform().rotation(), ember::Quaternion::identity());
    EXPECT_EQ(Field<int>(player, "bonusLevel"), 0);
    // The bonus of 1 is gone and the stored upgrade stays, so the model falls from 1 + 1 = 2 back
    // to 1.
    EXPECT_EQ(ShownModel(scene), 1);
    // The fire upgrade now reads 0, so no level adds to the base; the damage is worked out anew,
    // not kept from the last level.
    EXPECT_FLOAT_EQ(Field<FloatReference>(player, "damage").Value(), base);
    EXPECT_TRUE(scene.Object("Nozzle").activeSelf() && scene.Object("RightNozzle").activeSelf());
}

TEST(LevelBonusManager, TheChanceClimbsAfterEachMissAndDropsLandOnTheGround) {
    // A seed whose first three draws are a miss at 0 %, a miss at 25 % and a hit at 50 %.
    uint32_t seed = 1;
    // A draw hits when it is not above the rate, so even at 0 % a draw of 0 would hit: hence a >
    // 0. The three variables are initialised from left to right, which keeps them in the order of
    // the draws.
    for (;; ++seed) {
        ember::Random::InitState(seed);
        const int a = ember::Random::Range(0, 100), b = ember::Random::Range(0, 100), c = ember::Random::Range(0, 100);
        if (a > 0 && b > 25 && c <= 50) break;
    }
    StageScene scene;
    auto& bonus = scene.Get<LevelBonusManager>("Bonus");
    SetField(bonus, "dropCount", 1);
    scene.Step();
    // Seeded again after the scene is built and stepped, so that draws made on the way cannot
    // shift the sequence that was found.
    ember::Random::InitState(seed);
    const ember::Vector3 high(2, 3, 1);
    std::vector<float> rates;
    for (int i = 0; i < 4; ++i) {
        bonus.CheckDrop(high);
        rates.push_back(Field<float>(bonus, "currentDropRate"));
    }
    // Two misses raise the rate from 0 to 25 and 50, and the hit sets it back to the base of 0.
    // The fourth call finds no drops left and changes nothing.
    EXPECT_EQ(rates, (std::vector<float>{25, 50, 0, 0}));
    EXPECT_EQ(Field<int>(bonus, "dropCount"), 0);
    ASSERT_EQ(bonus.transform().childCount(), 1);
    ember::GameObject& drop = bonus.transform().GetChild(0).gameObject();
    EXPECT_TRUE(drop.activeSelf());
    EXPECT_EQ(drop.transform().position(), high) << "it jumps from where the object stood";
    scene.Step(31);
    EXPECT_FLOAT_EQ(drop.transform().position().y, 0.0f);
    // The drop may land up to 2 units from the point on the ground below the object; the small
    // extra allows for rounding.
    EXPECT_LE((drop.transform().position() - ember::Vector3(2, 0, 1)).magnitude(), 2.0f + 1e-4f);
}

TEST(LevelBonusManager, ACountOfZeroNeverRollsAndABaseRateOf100AlwaysDrops) {
    struct Case {
        float baseRate;
        int count;
        int drops;
        float rateAfter;
    };
    // In the first case a miss would have raised the rate, so the 0 left after five calls shows
    // that no draw took place. In the second, five calls give only the 2 drops allowed, and the
    // rate returns to its base of 100.
    for (const Case c : {Case{0, 0, 0, 0}, Case{100, 2, 2, 100}}) {
        StageScene scene;
        auto& bonus = scene.Get<LevelBonusManager>("Bonus");
        SetField(bonus, "baseDropRate", c.baseRate);
        SetField(bonus, "dropCount", c.count);
        scene.Step();
        for (int i = 0; i < 5; ++i) bonus.CheckDrop({0, 0, 0});
        EXPECT_EQ(bonus.transform().childCount(), c.drops);
        EXPECT_FLOAT_EQ(Field<float>(bonus, "currentDropRate"), c.rateAfter);
    }
}

// A machine without the listener that brings it its products is refused when it loads; played all the same, it
// fails as a null reference when it is created, never as a crash, and the frames go on.
TEST(Player, AMachineWithoutItsProductListenerIsRefusedAndFailsAsANullReference) {
    // A bare world instead of StageScene, whose own machine would get in the way of the one loaded
    // here.
    testing_support::TestWorld world;
    ember::ContentLoader loader(StageScene::Root());
    loader.LoadSceneText("scenes/Machine.json", R"({"objects": [{"name": "Machine", "components": [
        {"type": "Rigidbody", "isKinematic": true}, {"type": "IOController"}, {"type": "ProductManager"},
        {"type": "Player"}]}]})");
    EXPECT_EQ(loader.errors(), std::vector<std::string>{"scenes/Machine.json: Machine:Player: needs a "
                                                        "GameEventListenerParam beside it on its object"});
    // Returning from this frame is part of the test: the failure must end up in the log and not
    // leave Step.
    world.Step(1.0 / 60);
    const auto failures = world.log.OfType(ember::LogType::Exception);
    // Must come before front(), which needs an element, and before the loop, which would pass on
    // an empty list without checking anything.
    ASSERT_FALSE(failures.empty());
    EXPECT_NE(failures.front().message.find("GameEventListenerParam"), std::string::npos) << failures.front().message;
    for (const auto& failure : failures)
        EXPECT_NE(failure.message.find("NullReferenceError"), std::string::npos) << failure.message;
}

} // namespace
