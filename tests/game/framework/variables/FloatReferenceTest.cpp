/*
 * Checks references that read either their own constant or a shared variable asset. Reads follow
 * the UseConstant flag, while writes go to the variable regardless and raise its change event if
 * it has one. The tests run in the event scene, whose probe records the listeners' calls, and the
 * last one checks that the bool, float and integer kinds load and describe themselves alike.
 */
#include "game/framework/events/EventScene.h"

#include "ember/core/NullReferenceError.h"
#include "ember/reflect/TypeRegistry.h"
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
    // The write changed the variable to 5, but UseConstant is still on, so reading gives the
    // constant 2 until the flag is cleared below.
    EXPECT_FLOAT_EQ(damage.Value(), 2.f);
    EXPECT_EQ(probe->said, (std::vector<std::string>{"D", "C", "B", "A"})) << "the change event was raised";
    damage.SetValue(5);
    // One raise adds four entries, so eight means that the second write raised the event too.
    EXPECT_EQ(probe->said.size(), 8u) << "raised again for an unchanged value";
    damage.UseConstant = false;
    EXPECT_FLOAT_EQ(damage.Value(), 5.f);
}

TEST_F(FloatReferenceTest, AMissingVariableFailsWhenUsedAndNoEventMeansASilentWrite) {
    // Reading works without a variable because the constant is used; writing needs the variable
    // and throws.
    FloatReference constant;
    constant.UseConstant = true;
    constant.ConstantValue = 3;
    EXPECT_FLOAT_EQ(constant.Value(), 3.f);
    EXPECT_THROW(constant.SetValue(1), ember::NullReferenceError);
    // A new reference has UseConstant off, so even a read needs the variable.
    IntegerReference unset;
    EXPECT_THROW(unset.Value(), ember::NullReferenceError);

    BoolReference flag;
    flag.Variable = &world.CreateAsset<BoolVariable>("Flag");
    flag.SetValue(true);
    EXPECT_TRUE(flag.Value());
    // The new variable has no event assigned, so the write succeeds without reaching a listener.
    EXPECT_TRUE(probe->said.empty());
}

TEST_F(FloatReferenceTest, EachKindLoadsByItsOwnNameWithTheSameFields) {
    ember::ContentLoader loader(std::filesystem::path(MELTFIRE_SOURCE_DIR) / "tests/game/framework/fixtures");
    const auto* flag = dynamic_cast<BoolVariable*>(loader.LoadAsset("assets/flag"));
    const auto* count = dynamic_cast<IntegerVariable*>(loader.LoadAsset("assets/count"));
    ASSERT_TRUE(flag && count);
    EXPECT_EQ(loader.errors(), std::vector<std::string>{});
    EXPECT_TRUE(flag->Value);
    EXPECT_TRUE(flag->OnChangeEvent.Get());
    EXPECT_EQ(count->Value, 7);

    // Lists a type's field names in order. An unknown type gives an empty list, so the comparison
    // fails with the type's name in the message.
    auto fields = [](const char* type) {
        const ember::TypeInfo* info = ember::TypeRegistry::Find(type);
        std::vector<std::string> names;
        if (info)
            for (const ember::FieldInfo* field : info->AllFields()) names.push_back(field->name);
        return names;
    };
    for (const char* kind : {"Bool", "Float", "Integer"}) {
        const std::string variable = std::string(kind) + "Variable", reference = std::string(kind) + "Reference";
        EXPECT_EQ(fields(variable.c_str()), (std::vector<std::string>{"Value", "OnChangeEvent"})) << variable;
        EXPECT_EQ(fields(reference.c_str()), (std::vector<std::string>{"UseConstant", "ConstantValue", "Variable"}))
            << reference;
        EXPECT_EQ(ember::TypeRegistry::Find(variable)->Base(), ember::TypeRegistry::Find("Asset")) << variable;
    }
}

} // namespace
