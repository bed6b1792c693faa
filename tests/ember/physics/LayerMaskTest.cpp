// Layer names from the project settings, masks by name, and the errors for names that do not exist.
#include "PhysicsScene.h"

#include "ember/physics/LayerMask.h"
#include "ember/reflect/ContentError.h"
#include "ember/serial/FieldJson.h"
#include "ember/serial/ReadContext.h"

namespace ember {
namespace {

// Checks the way from layer names to numbers and bit masks, both by direct calls and through the
// JSON field reader. Names and the collision matrix live in static settings, so each test
// registers the names it needs and the base fixture restores the defaults afterwards.
class LayerMaskTest : public PhysicsScene {};

TEST_F(LayerMaskTest, NamesMapToLayersAndMasks) {
    PhysicsSettings::SetLayerName(8, "Enemy");
    PhysicsSettings::SetLayerName(31, "Drop");
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("Ignore Raycast"), 2);
    EXPECT_EQ(LayerMask::NameToLayer("Enemy"), 8);
    EXPECT_EQ(LayerMask::NameToLayer("Nothing here"), -1);
    // Layer 5 has an empty name, yet looking up an empty name must not find it.
    EXPECT_EQ(LayerMask::NameToLayer(""), -1);
    EXPECT_EQ(LayerMask::LayerToName(31), "Drop");
    EXPECT_EQ(LayerMask::LayerToName(5), "");
    // Layer 31 uses the sign bit of the int, so this mask is negative.
    EXPECT_EQ(LayerMask::GetMask({"Enemy", "Drop"}), (1 << 8) | (1 << 31));
    EXPECT_THROW(LayerMask::LayerToName(32), std::out_of_range);
    // One unknown name fails the whole mask; it is not skipped.
    EXPECT_THROW(LayerMask::GetMask({"Enemy", "Ghost"}), std::invalid_argument);
    // The name already belongs to layer 8, and a name may stand for one layer only.
    EXPECT_THROW(PhysicsSettings::SetLayerName(9, "Enemy"), std::invalid_argument);
}

// A mask names no objects, so reading one never asks the context for any.
class NoObjects final : public ReadContext {
public:
    Object* ResolveObject(const nlohmann::json&, const TypeInfo&) override { return nullptr; }
};

TEST_F(LayerMaskTest, ContentWritesAMaskAsBitsOrAsLayerNames) {
    PhysicsSettings::SetLayerName(8, "Enemy");
    NoObjects context;
    LayerMask mask;
    FieldJson::Read(FieldCodecFor<LayerMask>::Instance(), &mask, nlohmann::json::parse(R"(["Enemy", "Default"])"),
                    context);
    EXPECT_EQ(mask.value, (1 << 8) | 1);
    // A plain number is taken as the bits themselves: 6 is layers 1 and 2.
    FieldJson::Read(FieldCodecFor<LayerMask>::Instance(), &mask, nlohmann::json(6), context);
    EXPECT_EQ(mask.value, 6);
    EXPECT_THROW(
        FieldJson::Read(FieldCodecFor<LayerMask>::Instance(), &mask, nlohmann::json::parse(R"(["Ghost"])"), context),
        ContentError);
    // Even a known name is refused outside a list.
    EXPECT_THROW(FieldJson::Read(FieldCodecFor<LayerMask>::Instance(), &mask, nlohmann::json("Enemy"), context),
                 ContentError);
}

TEST_F(LayerMaskTest, TheCollisionMatrixIsSymmetric) {
    // Set as (3, 7) and read as (7, 3), so one call must cover both orders.
    PhysicsSettings::SetLayerCollision(3, 7, false);
    EXPECT_FALSE(PhysicsSettings::LayersCollide(7, 3));
    EXPECT_TRUE(PhysicsSettings::LayersCollide(3, 3));
    PhysicsSettings::ResetToDefaults();
    EXPECT_TRUE(PhysicsSettings::LayersCollide(3, 7));
}

} // namespace
} // namespace ember
