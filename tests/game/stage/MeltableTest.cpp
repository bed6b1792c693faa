// Meltable objects under real fire: particles from the machine's emitters hit them, each frame of contact costs
// frame time x fire damage, and a melted object hands its load to a pooled product that the machine collects.
#include "StageScene.h"

#include "ember/render/MeshRenderer.h"
#include "ember/ui/Text.h"
#include "game/stage/Meltable.h"
#include "game/stage/Metal.h"
#include "game/stage/Product.h"
#include "game/stage/ProductManager.h"
#include "game/stage/StageManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testing_support::Field;
using testing_support::SetField;

// Reads the health past the class's access rules; the named object must carry a Meltable.
float Health(StageScene& scene, const std::string& name) {
    return Field<float>(scene.Get<Meltable>(name), "currentHealth");
}

// Fires at the Crate every `period` frames of 1/64 s (a step the damage adds up exactly in) until it melts;
// returns the damage frames and the frames it took from the first damage to the melt.
std::pair<int, int> BurnCrate(StageScene& scene, int period) {
    int damageFrames = 0;
    // -1 stands for no damage yet, since 0 is a valid frame number.
    int firstDamage = -1;
    float last = Health(scene, "Crate");
    for (int frame = 0; frame < 1000 && scene.Object("Crate").activeSelf(); ++frame) {
        if (frame % period == 0) scene.Fire("Nozzle");
        // 4 damage per second over 1/64 s is 0.0625, which a float holds exactly, so 160 hits take
        // off exactly 10 with no rounding left over.
        scene.world.Step(1.0 / 64);
        const float now = Health(scene, "Crate");
        if (now < last) {
            ++damageFrames;
            if (firstDamage < 0) firstDamage = frame;
            // The frame that melts the Crate is counted as damage, but its drop is not compared.
            if (scene.Object("Crate").activeSelf()) {
                EXPECT_FLOAT_EQ(last - now, 4.0f / 64);
            }
            last = now;
            // Both ends count: first damage in frame f and the melt in frame f + 159 make a span
            // of 160.
            if (!scene.Object("Crate").activeSelf()) return {damageFrames, frame - firstDamage + 1};
        }
    }
    // A span of -1 reports that the Crate did not melt within 1000 frames.
    return {damageFrames, -1};
}

TEST(Meltable, MeltsAfterTwoAndAHalfSecondsOfContactOrTwiceAsLongWithContactEveryOtherFrame) {
    // Period 2 needs the same 160 contacts, but they lie two frames apart: 159 x 2 + 1 = 319
    // frames.
    for (const int period : {1, 2}) {
        StageScene scene;
        scene.Step();
        const auto [damageFrames, span] = BurnCrate(scene, period);
        EXPECT_EQ(damageFrames, 160) << "10 health at 4 per second: 2.5 s of contact, period " << period;
        EXPECT_EQ(span, period == 1 ? 160 : 319);
    }
}

TEST(Meltable, AMeltedObjectReportsItsMetalShowsItAndHandsItsLoadToAProduct) {
    StageScene scene;
    // Set before the first step so that whatever is derived from the amount at start already sees
    // 12.5, such as the damage of the load checked below.
    SetField(scene.Get<Meltable>("Crate"), "metalAmount", 12.5f);
    scene.Step();
    BurnCrate(scene, 1);
    ASSERT_FALSE(scene.Object("Crate").activeSelf());
    EXPECT_FLOAT_EQ(Field<float>(scene.Get<StageManager>("Stage"), "meltedAmount"), 12.5f);

    const auto& store = scene.Get<ProductManager>("Machine").BulletDataList();
    ASSERT_EQ(store.size(), 1u) << "collected the moment it melted";
    EXPECT_EQ(store[0], Field<std::shared_ptr<BulletData>>(scene.Get<Meltable>("Crate"), "bulletData"))
        << "the same load, not a copy";
    EXPECT_FLOAT_EQ(store[0]->Damage(), 12.5f);
    EXPECT_EQ(store[0]->BulletCount(), 2) << "made full by its product";

    Product* product = nullptr;
    ember::Text* text = nullptr;
    // Idle pool copies carry the same clone names but are inactive, so the active flag picks out
    // the ones in use.
    scene.world.ForEachObject([&](ember::GameObject& go) {
        if (go.name() == "Product(Clone)" && go.activeSelf()) product = go.GetComponent<Product>();
        if (go.name() == "MeltText(Clone)" && go.activeSelf()) text = go.GetComponent<ember::Text>();
    });
    ASSERT_TRUE(product && text);
    EXPECT_EQ(text->text(), "+12.5");
    EXPECT_EQ(product->BulletData(), store[0]);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(product->transform().GetChild(i).GetComponent<ember::MeshRenderer>()->color(),
                  ember::Color(1, 0, 0, 1));
    // 50 frames are about 0.83 s, by which time the text's clip has ended.
    scene.Step(50);
    EXPECT_FALSE(text->gameObject().activeSelf()) << "the clip's end event gave the text back";
}

// The health is split evenly over the meshes, and a mesh is hidden once its share is gone. Pipe
// has three: losing 0.5 uses up the first third, and the remaining 1/6 is half of the second,
// hence weight 50. Boiler has four: 0.6 is two whole quarters plus 0.1, which is 0.4 of the third,
// hence 40.
TEST(Metal, EachMeshMeltsInItsShareOfTheHealthThenHandsOverToTheNext) {
    struct Case {
        const char* name;
        float lostFraction;
        std::vector<float> weights; // -1: hidden
        std::vector<bool> active;
    };
    const Case cases[] = {
        {"Pipe", 1.0f / 6, {50, 0, 0}, {true, false, false}},
        {"Pipe", 0.5f, {100, 50, 0}, {false, true, false}},
        {"Boiler", 0.6f, {100, 100, 40, 0}, {false, false, true, false}},
    };
    for (const Case& c : cases) {
        StageScene scene;
        // Switched off so that the Crate cannot catch the particles meant for the metal.
        scene.Object("Crate").SetActive(false);
        scene.Object(c.name).transform().SetPosition({0, 0.5f, 4});
        auto& metal = scene.Get<Metal>(c.name);
        const float maxHealth = Field<float>(metal, "maxHealth");
        scene.Step();
        // Written after the first step, because the machine works out the fire damage during start
        // and would replace an earlier value.
        Field<FloatReference>(metal, "fireDamage").Variable->Value = 60; // one health per frame of contact
        // The small margin keeps rounding from costing one more hit of a whole health point, and
        // the limit of 400 ends the loop if the fire misses.
        for (int frame = 0;
             frame < 400 && Field<float>(metal, "currentHealth") > maxHealth * (1 - c.lostFraction) + 1e-3f; ++frame) {
            scene.Fire("Nozzle");
            scene.Step();
        }
        const ember::Transform& meshes = metal.transform();
        for (size_t i = 0; i < c.weights.size(); ++i) {
            const auto& mesh = *meshes.GetChild(static_cast<int>(i)).GetComponent<ember::MeshRenderer>();
            EXPECT_NEAR(mesh.GetBlendShapeWeight(0), c.weights[i], 0.5f) << c.name << " mesh " << i;
            EXPECT_EQ(mesh.gameObject().activeSelf(), c.active[i]) << c.name << " mesh " << i;
        }
    }
}

} // namespace
