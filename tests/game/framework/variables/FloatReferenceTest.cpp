#include "game/framework/events/EventScene.h"

#include "ember/core/NullReferenceError.h"
#include "game/framework/variables/BoolReference.h"
#include "game/framework/variables/FloatVariable.h"
#include "game/framework/variables/IntegerReference.h"

namespace {

using FloatReferenceTest = EventScene;

TEST_F(FloatReferenceTest, AWriteGoesToTheVariableAndRaisesItsChangeEventEvenThroughAConstant) {
    FloatReference& damage = world.FindObjectOfType<event_test::FloatHolder>()->damage;
    EXPECT_FLOAT_EQ(damage.Value(), 2.f);
    damage.SetValue(5);
    EXPECT_FLOAT_EQ(damage.Variable->Value, 5.f);
    EXPECT_FLOAT_EQ(damage.Value(), 2.f);
    EXPECT_EQ(probe->said, (std::vector<std::string>{"D", "C", "B", "A"})) << "the change event was raised";
    damage.SetValue(5);
    EXPECT_EQ(probe->said.size(), 8u) << "raised again for an unchanged value";
    damage.UseConstant = false;
    EXPECT_FLOAT_EQ(damage.Value(), 5.f);
}

TEST_F(FloatReferenceTest, AMissingVariableFailsWhenUsedAndNoEventMeansASilentWrite) {
    FloatReference constant;
    constant.UseConstant = true;
    constant.ConstantValue = 3;
    EXPECT_FLOAT_EQ(constant.Value(), 3.f);
    EXPECT_THROW(constant.SetValue(1), ember::NullReferenceError);
    IntegerReference unset;
    EXPECT_THROW(unset.Value(), ember::NullReferenceError);

    BoolReference flag;
    flag.Variable = &world.CreateAsset<BoolVariable>("Flag");
    flag.SetValue(true);
    EXPECT_TRUE(flag.Value());
    EXPECT_TRUE(probe->said.empty());
}

} // namespace
