// The reflection registry: types found by name with their base and factory, fields in declaration order with
// the editor flag, values read from and written to content, and methods called by name.
#include "ember/core/ApplicationError.h"
#include "ember/core/Asset.h"
#include "ember/core/Objects.h"
#include "ember/core/World.h"
#include "ember/reflect/ContentError.h"
#include "ember/serial/FieldJson.h"
#include "ember/serial/ReadContext.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace ember::probe {

// Content spells these values with the words given to EMBER_ENUM_NAMES below. A word outside that
// table is refused with an error listing the accepted ones in the table's order, "Idle, Chase".
enum class ProbeMode { Idle, Chase };

// A plain value nested in ProbeReflected. It has a TypeInfo and fields like the probes, yet it
// cannot be created through the registry or added as a component. In content it is an object with
// the keys count and label.
struct ProbeRecord {
    EMBER_RECORD(ProbeRecord)
    int count = 1;
    std::string label;
};

// Holds one field and one method so that the tests can reach both through the derived type: power
// must be listed ahead of the derived fields, and Reset must be callable on a ProbeReflected.
class ProbeReflectBase : public Behaviour {
    EMBER_TYPE(ProbeReflectBase, Behaviour)
public:
    float power = 0;
    void Reset() { power = 0; }
};

// Covers a spread of field types (text, enum, number, vector, colour, nested record, list of
// references) and one method for each argument kind the calls below use. Follow and Aim differ on
// purpose: a pointer parameter accepts a missing object, a reference parameter does not.
class ProbeReflected : public ProbeReflectBase {
    EMBER_TYPE(ProbeReflected, ProbeReflectBase)
public:
    std::string title = "untitled";
    ProbeMode mode = ProbeMode::Idle;
    int ticks = 0;
    Vector3 offset;
    Color tint;
    ProbeRecord record;
    std::vector<Ref<GameObject>> targets;

    void Boost(float by) { power += by; }
    void Count(int n) { ticks = n; }
    void Switch(bool chase) { mode = chase ? ProbeMode::Chase : ProbeMode::Idle; }
    void Rename(std::string text) { title = std::move(text); }
    // Replaces the whole list with exactly one entry. A null argument therefore leaves a list of
    // size one holding a null reference, not an empty list, which is why the test can still look
    // at targets[0] afterwards.
    void Follow(GameObject* go) { targets.assign(1, Ref<GameObject>(go)); }
    void Aim(Transform& t) { offset = t.position(); }
};

} // namespace ember::probe

// Stands outside the namespace, so both the type and its values are written with their full names.
// Messages and type names still show the short "ProbeMode".
EMBER_ENUM_NAMES(ember::probe::ProbeMode, {"Idle", ember::probe::ProbeMode::Idle},
                 {"Chase", ember::probe::ProbeMode::Chase});

namespace ember::probe {

EMBER_DEFINE_TYPE(ember::probe::ProbeRecord)
void ProbeRecord::Describe(TypeBuilder<ProbeRecord>& type) {
    EMBER_FIELD(type, Editor, count);
    EMBER_FIELD(type, Editor, label);
}

EMBER_DEFINE_TYPE(ember::probe::ProbeReflectBase)
void ProbeReflectBase::Describe(TypeBuilder<ProbeReflectBase>& type) {
    EMBER_FIELD(type, Editor, power);
    type.Method("Reset", &ProbeReflectBase::Reset);
}

EMBER_DEFINE_TYPE(ember::probe::ProbeReflected)
void ProbeReflected::Describe(TypeBuilder<ProbeReflected>& type) {
    // The order of these calls matches the expected rows in the field test, so a field added,
    // removed or moved here needs the same change there, in both the own and the full list.
    EMBER_FIELD(type, Editor, title);
    EMBER_FIELD(type, Editor, mode);
    // The one field here marked Runtime, so its editor flag is expected to be false.
    EMBER_FIELD(type, Runtime, ticks);
    EMBER_FIELD(type, Editor, offset);
    EMBER_FIELD(type, Editor, tint);
    EMBER_FIELD(type, Editor, record);
    EMBER_FIELD(type, Editor, targets);
    // The parameter type of each member function decides the argument kind the registry reports:
    // float gives Float, int gives Int, bool gives Bool, std::string gives String, and both
    // GameObject* and Transform& give Object, told apart by argType.
    type.Method("Boost", &ProbeReflected::Boost);
    type.Method("Count", &ProbeReflected::Count);
    type.Method("Switch", &ProbeReflected::Switch);
    type.Method("Rename", &ProbeReflected::Rename);
    type.Method("Follow", &ProbeReflected::Follow);
    type.Method("Aim", &ProbeReflected::Aim);
}

namespace {

// Resolves "#name" to the object of that name in the world, the way a content file names its objects.
class NameContext final : public ReadContext {
public:
    Object* ResolveObject(const nlohmann::json& value, const TypeInfo& expected) override {
        // A null in content is a valid empty reference, not an error; the second entry of the
        // targets list relies on it.
        if (value.is_null()) return nullptr;
        // Drops the first character without looking at it, so "#Target" becomes "Target". Names
        // are expected to carry the leading mark.
        const std::string name = value.get<std::string>().substr(1);
        Object* found = nullptr;
        // The visit does not stop at a match, so with two objects of the same name the last one
        // visited wins. The tests give their objects distinct names.
        World::Current().ForEachObject([&](GameObject& go) {
            if (go.name() == name) found = &go;
        });
        // The message names just the object. Where in the value the bad name stood is reported
        // apart, through the error's FieldPath, as "[1]" in the list case below.
        if (!found) throw ContentError("no object " + name);
        return found;
    }
};

struct FieldRow {
    const char* name;
    bool editor;
    const char* typeName;
};

TEST(TypeRegistryTest, TypesAreFoundByNameWithTheirBaseAndFactory) {
    const TypeInfo* type = TypeRegistry::Find("ProbeReflected");
    // Compares addresses, not contents: the registry must hand out the very TypeInfo that
    // StaticType returns, since the later checks on base and component types compare pointers too.
    ASSERT_EQ(type, &ProbeReflected::StaticType()) << "registered under the name without its namespace";
    EXPECT_EQ(type->Base(), &ProbeReflectBase::StaticType());
    EXPECT_TRUE(type->IsA(Behaviour::StaticType()));
    EXPECT_TRUE(type->IsA(Object::StaticType()));
    // IsA runs from derived to base and not back, so the base is not a ProbeReflected.
    EXPECT_FALSE(ProbeReflectBase::StaticType().IsA(*type));

    testing_support::TestWorld world;
    GameObject& go = GameObject::Create("Host");
    Component& made = go.AddComponent(*type);
    EXPECT_NE(dynamic_cast<ProbeReflected*>(&made), nullptr);
    EXPECT_EQ(&made.GetType(), type);
    EXPECT_EQ(go.GetComponent<ProbeReflectBase>(), &made);

    const TypeInfo* record = TypeRegistry::Find("ProbeRecord");
    ASSERT_NE(record, nullptr);
    EXPECT_FALSE(record->CanCreate()) << "a plain record is not an object";
    // Caught by hand because the exact text is compared. FAIL leaves the test at once if the
    // record is wrongly accepted.
    try {
        go.AddComponent(*record);
        FAIL() << "a record is not a component";
    } catch (const ApplicationError& e) {
        EXPECT_STREQ(e.what(), "ProbeRecord is not a component that can be added");
    }
    EXPECT_THROW(go.AddComponent(Asset::StaticType()), ApplicationError);
    EXPECT_EQ(TypeRegistry::Find("NoSuchProbe"), nullptr);
    EXPECT_THROW(TypeRegistry::Add("ProbeReflected", nullptr), std::logic_error) << "a name is registered once";
}

TEST(TypeRegistryTest, FieldsComeInDeclarationOrderWithTheEditorFlag) {
    const TypeInfo& type = ProbeReflected::StaticType();
    const FieldRow own[] = {{"title", true, "string"},
                            {"mode", true, "ProbeMode"},
                            {"ticks", false, "int"},
                            {"offset", true, "Vector3"},
                            {"tint", true, "Color"},
                            {"record", true, "ProbeRecord"},
                            {"targets", true, "list of reference to GameObject"}};
    // Fatal on a mismatch, because the loop below indexes OwnFields by the length of the expected
    // table.
    ASSERT_EQ(type.OwnFields().size(), std::size(own));
    for (size_t i = 0; i < std::size(own); ++i) {
        SCOPED_TRACE(own[i].name);
        EXPECT_EQ(type.OwnFields()[i].name, own[i].name);
        EXPECT_EQ(type.OwnFields()[i].editor, own[i].editor);
        EXPECT_EQ(type.OwnFields()[i].codec->TypeName(), own[i].typeName);
    }
    std::vector<std::string> all;
    for (const FieldInfo* f : type.AllFields()) all.push_back(f->name);
    // The root of the hierarchy comes first: "enabled" is inherited from above ProbeReflectBase,
    // then its own "power", then the seven fields of ProbeReflected.
    EXPECT_EQ(all, (std::vector<std::string>{"enabled", "power", "title", "mode", "ticks", "offset", "tint", "record",
                                             "targets"}))
        << "base fields first";
    // An inherited field is found as the base type's own entry, at the same address, not as a copy
    // made for the derived type.
    EXPECT_EQ(type.FindField("power"), &ProbeReflectBase::StaticType().OwnFields()[0]);
    EXPECT_EQ(type.FindField("nope"), nullptr);
}

TEST(TypeRegistryTest, EditorFieldsReadFromContentAndWriteBack) {
    testing_support::TestWorld world;
    GameObject& target = GameObject::Create("Target");
    auto& probe = GameObject::Create("Host").AddComponent<ProbeReflected>();
    const TypeInfo& type = probe.GetType();
    // In these braces a list of pairs that each start with a text becomes a JSON object, while a
    // flat list becomes an array: record is an object, but {"#Target", nullptr} is an array of
    // two. The default JSON object sorts its keys, so the loop reads mode first, not title.
    const nlohmann::json content = {{"title", "scout"},
                                    {"mode", "Chase"},
                                    {"offset", {1, 2, 3}},
                                    {"tint", "#ff000080"},
                                    {"record", {{"count", 3}, {"label", "x"}}},
                                    {"targets", {"#Target", nullptr}},
                                    {"power", 2.5}};
    NameContext context;
    for (auto it = content.begin(); it != content.end(); ++it) {
        const FieldInfo* field = type.FindField(it.key());
        ASSERT_NE(field, nullptr) << it.key();
        FieldJson::Read(*field->codec, field->access(&probe), it.value(), context);
    }
    EXPECT_EQ(probe.title, "scout");
    EXPECT_EQ(probe.mode, ProbeMode::Chase);
    EXPECT_EQ(probe.offset, Vector3(1, 2, 3));
    // The last two hex digits are the alpha: 80 is 128, so 128 / 255, about 0.502.
    EXPECT_NEAR(probe.tint.a, 128 / 255.f, 1e-6f);
    EXPECT_EQ(probe.record.count, 3);
    EXPECT_EQ(probe.record.label, "x");
    ASSERT_EQ(probe.targets.size(), 2u);
    EXPECT_TRUE(probe.targets[0] == &target);
    EXPECT_TRUE(probe.targets[1] == nullptr);
    EXPECT_EQ(probe.power, 2.5f);

    const FieldInfo& mode = *type.FindField("mode");
    EXPECT_EQ(FieldJson::Write(*mode.codec, mode.access(&probe)), "Chase");
    const FieldInfo& record = *type.FindField("record");
    EXPECT_EQ(FieldJson::Write(*record.codec, record.access(&probe)), (nlohmann::json{{"count", 3}, {"label", "x"}}));

    struct BadCase {
        const char* field;
        nlohmann::json value;
        const char* message;
        const char* path;
    };
    // The path is relative to the field being read: empty when the field's own value is wrong, a
    // key inside a record, an index inside a list or vector. 1e39 is a finite double but lies
    // beyond the largest float, about 3.4e38, so it must be refused and not turned into infinity.
    const BadCase bad[] = {
        {"mode", "Sleep", "unknown ProbeMode \"Sleep\" (expected one of: Idle, Chase)", ""},
        {"offset", {1, 2}, "expected [x, y, z], got a list of 2", ""},
        {"title", 3, "expected a text, got a number", ""},
        {"record", {{"count", 1.5}}, "expected a whole number, got a decimal number", "count"},
        {"record", {{"colour", 1}}, "unknown field of ProbeRecord", "colour"},
        {"targets", {"#Target", "#Nobody"}, "no object Nobody", "[1]"},
        {"offset", {1, 1e39, 3}, "number out of range", "[1]"},
        {"tint", {1, 0, -1e39}, "number out of range", "[2]"},
        {"power", 1e39, "number out of range", ""},
    };
    for (const BadCase& c : bad) {
        SCOPED_TRACE(c.message);
        const FieldInfo& field = *type.FindField(c.field);
        try {
            FieldJson::Read(*field.codec, field.access(&probe), c.value, context);
            // Records a failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            EXPECT_EQ(e.Message(), c.message);
            EXPECT_EQ(e.FieldPath(), c.path);
        }
    }
    // Both bad records were read into the same probe that holds 3 from the good content, so a
    // partly applied read would show here.
    EXPECT_EQ(probe.record.count, 3) << "a failed read leaves the record as it was";
}

TEST(TypeRegistryTest, MethodsAreCalledByNameWithTheirOneArgument) {
    testing_support::TestWorld world;
    GameObject& spot = GameObject::Create("Spot");
    spot.transform().SetPosition(Vector3(4, 5, 6));
    auto& probe = GameObject::Create("Host").AddComponent<ProbeReflected>();
    const TypeInfo& type = probe.GetType();

    struct Call {
        const char* method;
        ArgKind kind;
        MethodArg arg;
    };
    // Both object arguments travel as a plain Object pointer, so their kind is the same and the
    // method's argType has to tell a GameObject from a Transform.
    const Call calls[] = {{"Boost", ArgKind::Float, 1.5f},    {"Count", ArgKind::Int, 7},
                          {"Switch", ArgKind::Bool, true},    {"Rename", ArgKind::String, std::string("ace")},
                          {"Follow", ArgKind::Object, &spot}, {"Aim", ArgKind::Object, &spot.transform()}};
    for (const Call& c : calls) {
        SCOPED_TRACE(c.method);
        const MethodInfo* method = type.FindMethod(c.method);
        ASSERT_NE(method, nullptr);
        EXPECT_EQ(method->arg, c.kind);
        method->invoke(probe, c.arg);
    }
    EXPECT_EQ(probe.power, 1.5f);
    EXPECT_EQ(probe.ticks, 7);
    EXPECT_EQ(probe.mode, ProbeMode::Chase);
    EXPECT_EQ(probe.title, "ace");
    ASSERT_EQ(probe.targets.size(), 1u);
    EXPECT_TRUE(probe.targets[0] == &spot);
    EXPECT_EQ(probe.offset, Vector3(4, 5, 6));
    EXPECT_EQ(type.FindMethod("Follow")->argType, &GameObject::StaticType());
    EXPECT_EQ(type.FindMethod("Aim")->argType, &Transform::StaticType());

    // A base method through the derived type; a pointer argument may be null, a reference one may not.
    type.FindMethod("Reset")->invoke(probe, {});
    EXPECT_EQ(probe.power, 0.f);
    // The cast makes this an object argument that happens to be missing, which differs from the
    // empty {} that means no argument at all.
    type.FindMethod("Follow")->invoke(probe, static_cast<Object*>(nullptr));
    EXPECT_TRUE(probe.targets[0] == nullptr);
    // Arguments are not converted: even 2.0 is refused for an int parameter, though it is a whole
    // number. The message gives the type of the object actually passed, or "a missing object" for
    // null.
    const struct {
        const char* method;
        MethodArg arg;
        const char* message;
    } wrong[] = {
        {"Boost", std::string("fast"), "ProbeReflected.Boost takes a float, not a string"},
        {"Count", 2.f, "ProbeReflected.Count takes an int, not a float"},
        {"Rename", {}, "ProbeReflected.Rename takes a string, not nothing"},
        {"Aim", &spot, "ProbeReflected.Aim takes a Transform, not a GameObject"},
        {"Aim", static_cast<Object*>(nullptr), "ProbeReflected.Aim takes a Transform, not a missing object"},
        {"Follow", &spot.transform(), "ProbeReflected.Follow takes a GameObject, not a Transform"},
        {"Follow", true, "ProbeReflected.Follow takes a GameObject, not a bool"},
    };
    for (const auto& c : wrong) {
        try {
            type.FindMethod(c.method)->invoke(probe, c.arg);
            ADD_FAILURE() << c.message;
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(type.FindMethod("Jump"), nullptr);
}

} // namespace
} // namespace ember::probe
