// Cloning a hierarchy: editor fields copied, references inside the clone remapped and outside kept, runtime
// fields at their defaults, "(Clone)" on the root, local placement under the new parent, call-backs at once.
#include "support/Fields.h"

#include "ember/core/Objects.h"
#include "ember/core/World.h"
#include "ember/serial/FieldJson.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace ember {
namespace {

using testing_support::Field;
using testing_support::SetField;

// Holds one reference of each sort that cloning has to sort out: an object, a component of its own
// type and a list of transforms. The public counters show which call-backs ran and what they saw.
class ProbeLinks : public Behaviour {
    EMBER_TYPE(ProbeLinks, Behaviour)
public:
    int hits = 0;
    // No test sets a speed of -1, so this value means that Awake has not run.
    float speedAtAwake = -1;
    int awakes = 0;
    int enables = 0;

protected:
    void Awake() override {
        ++awakes;
        // Records the speed as it is during Awake: 1 if the call came before the fields were
        // copied, 4.5 if after.
        speedAtAwake = speed_;
    }
    void OnEnable() override { ++enables; }

private:
    float speed_ = 1;
    Ref<GameObject> target_;
    Ref<ProbeLinks> peer_;
    std::vector<Ref<Transform>> route_;
};
EMBER_DEFINE_TYPE(ProbeLinks)
void ProbeLinks::Describe(TypeBuilder<ProbeLinks>& type) {
    // The tests look this field up as "speed", without the trailing underscore.
    EMBER_FIELD(type, Editor, speed_);
    EMBER_FIELD(type, Editor, target_);
    EMBER_FIELD(type, Editor, peer_);
    EMBER_FIELD(type, Editor, route_);
    // As a runtime field it is not carried over, so a clone of a template with 7 hits starts at 0.
    EMBER_FIELD(type, Runtime, hits);
}

class InstantiateTest : public ::testing::Test {
protected:
    // The member initialisers below have already run, so every object and component exists and the
    // components had their call-backs with default fields. The body then builds the hierarchy and
    // fills in the links.
    InstantiateTest() {
        // Template (ProbeLinks) > Middle (ProbeLinks) > Leaf (ProbeLinks, disabled); Outside stays out.
        outside.transform().SetPosition(Vector3(-5, 0, 0));
        middle.transform().SetParent(&root.transform());
        leaf.transform().SetParent(&middle.transform());
        root.transform().SetLocalPosition(Vector3(1, 2, 3));
        root.transform().SetLocalRotation(Quaternion::Euler(0, 90, 0));
        // The offset lies along the axis of the root's 90 degree turn, so the turn leaves it as it
        // is and world positions simply add up.
        middle.transform().SetLocalPosition(Vector3(0, 1, 0));
        root.SetTag("Player");
        root.SetLayer(5);

        // The root's links mix targets inside the hierarchy (Leaf, Middle) with one outside it, so
        // a single clone shows both remapping and keeping.
        SetField(rootLinks, "speed", 4.5f);
        SetField(rootLinks, "target", Ref<GameObject>(leaf));
        SetField(rootLinks, "peer", Ref<ProbeLinks>(middleLinks));
        SetField(rootLinks, "route",
                 std::vector<Ref<Transform>>{Ref<Transform>(middle.transform()), Ref<Transform>(outside.transform())});
        rootLinks.hits = 7;
        SetField(middleLinks, "target", Ref<GameObject>(outside));
        // Points up the hierarchy, and together with the root's peer it forms a cycle that cloning
        // must get through.
        SetField(middleLinks, "peer", Ref<ProbeLinks>(rootLinks));
        // Switches off the component only; its object stays active, so a copy still gets Awake but
        // no OnEnable.
        leafLinks.SetEnabled(false);
    }

    // Declared first because members are initialised in order: the world has to exist before the
    // objects below are created.
    testing_support::TestWorld world;
    GameObject& outside = GameObject::Create("Outside");
    GameObject& root = GameObject::Create("Template");
    GameObject& middle = GameObject::Create("Middle");
    GameObject& leaf = GameObject::Create("Leaf");
    ProbeLinks& rootLinks = root.AddComponent<ProbeLinks>();
    ProbeLinks& middleLinks = middle.AddComponent<ProbeLinks>();
    ProbeLinks& leafLinks = leaf.AddComponent<ProbeLinks>();
    GameObject& holder = GameObject::Create("Holder");
};

TEST_F(InstantiateTest, ThreeLevelCloneRemapsInnerReferencesAndKeepsOuterOnes) {
    // Away from the origin, so that local and world placement of the clone differ.
    holder.transform().SetPosition(Vector3(10, 0, 0));
    GameObject& clone = Instantiate(root, &holder.transform());

    EXPECT_EQ(clone.name(), "Template(Clone)");
    EXPECT_EQ(clone.tag(), "Player");
    EXPECT_EQ(clone.layer(), 5);
    ASSERT_EQ(clone.transform().childCount(), 1);
    GameObject& cloneMiddle = clone.transform().GetChild(0).gameObject();
    ASSERT_EQ(cloneMiddle.transform().childCount(), 1);
    GameObject& cloneLeaf = cloneMiddle.transform().GetChild(0).gameObject();
    EXPECT_EQ(cloneMiddle.name(), "Middle");
    EXPECT_EQ(cloneLeaf.name(), "Leaf");
    EXPECT_NE(&cloneMiddle, &middle);
    EXPECT_NE(&cloneLeaf, &leaf);

    auto* links = clone.GetComponent<ProbeLinks>();
    auto* middleCopy = cloneMiddle.GetComponent<ProbeLinks>();
    auto* leafCopy = cloneLeaf.GetComponent<ProbeLinks>();
    ASSERT_TRUE(links && middleCopy && leafCopy);
    EXPECT_EQ(links->name(), "Template(Clone)") << "a component is named after its object";

    // Editor fields copied, runtime fields at their defaults, the enabled switch kept.
    EXPECT_EQ(Field<float>(*links, "speed"), 4.5f);
    EXPECT_EQ(links->hits, 0);
    EXPECT_FALSE(leafCopy->enabled());
    EXPECT_TRUE(middleCopy->enabled());

    // Inside the hierarchy: the copies; outside: the same objects.
    EXPECT_TRUE(Field<Ref<GameObject>>(*links, "target") == &cloneLeaf);
    EXPECT_TRUE(Field<Ref<ProbeLinks>>(*links, "peer") == middleCopy);
    const auto& route = Field<std::vector<Ref<Transform>>>(*links, "route");
    ASSERT_EQ(route.size(), 2u);
    EXPECT_TRUE(route[0] == &cloneMiddle.transform());
    EXPECT_TRUE(route[1] == &outside.transform());
    EXPECT_TRUE(Field<Ref<GameObject>>(*middleCopy, "target") == &outside);
    EXPECT_TRUE(Field<Ref<ProbeLinks>>(*middleCopy, "peer") == links) << "a reference up to the clone's root";

    // The template is untouched.
    EXPECT_TRUE(Field<Ref<GameObject>>(rootLinks, "target") == &leaf);
    EXPECT_EQ(rootLinks.hits, 7);

    // Local placement kept under the new parent.
    EXPECT_EQ(clone.transform().parent(), &holder.transform());
    EXPECT_EQ(clone.transform().localPosition(), Vector3(1, 2, 3));
    // The holder's (10, 0, 0) plus the kept local (1, 2, 3); the holder is not turned.
    EXPECT_EQ(clone.transform().position(), Vector3(11, 2, 3));
    EXPECT_EQ(cloneMiddle.transform().localPosition(), Vector3(0, 1, 0));
    // Compared with a tolerance because this position passes through the root's rotation, which
    // may round.
    EXPECT_LT(Vector3::Distance(cloneMiddle.transform().position(), Vector3(11, 3, 3)), 1e-5f);

    // Awake and OnEnable at once, with the fields already in place; none for the disabled leaf's OnEnable.
    EXPECT_EQ(links->awakes, 1);
    EXPECT_EQ(links->enables, 1);
    EXPECT_EQ(links->speedAtAwake, 4.5f);
    EXPECT_EQ(leafCopy->awakes, 1);
    EXPECT_EQ(leafCopy->enables, 0);

    // The clone lives on its own.
    DestroyImmediate(root);
    EXPECT_TRUE(Field<Ref<GameObject>>(*links, "target") == &cloneLeaf);
    world.Step(1.0 / 60);
    EXPECT_TRUE(Field<Ref<GameObject>>(*links, "target") == &cloneLeaf);
}

TEST_F(InstantiateTest, CloneAtTheSceneRootOfAComponentOrOfAnInactiveTemplate) {
    // Given a component, Instantiate clones its whole object with the children and returns the
    // matching component of the copy.
    ProbeLinks& copy = Instantiate(middleLinks);
    GameObject& copyObject = copy.gameObject();
    EXPECT_EQ(copyObject.name(), "Middle(Clone)");
    EXPECT_EQ(copyObject.transform().parent(), nullptr);
    // The template's world position is (1, 3, 3), so this tells a copied local placement from a
    // copied world one.
    EXPECT_EQ(copyObject.transform().position(), Vector3(0, 1, 0)) << "the template's local placement, at the root";
    EXPECT_TRUE(Field<Ref<ProbeLinks>>(copy, "peer") == &rootLinks) << "the template's parent is outside the clone";
    ASSERT_EQ(copyObject.transform().childCount(), 1);

    // The template itself has been awake since the fixture made it; the clone keeps its own count
    // and gets Awake only when first activated.
    middle.SetActive(false);
    GameObject& sleeping = Instantiate(middle);
    EXPECT_FALSE(sleeping.activeSelf());
    EXPECT_EQ(sleeping.GetComponent<ProbeLinks>()->awakes, 0);
    sleeping.SetActive(true);
    EXPECT_EQ(sleeping.GetComponent<ProbeLinks>()->awakes, 1);
    // The search begins at the object itself, so its own component comes before the leaf's.
    EXPECT_EQ(sleeping.GetComponentInChildren<ProbeLinks>(), sleeping.GetComponent<ProbeLinks>());
    // The two are the copies on Middle and on Leaf; the leaf's counts although it is disabled.
    EXPECT_EQ(sleeping.GetComponentsInChildren<ProbeLinks>(true).size(), 2u);
}

// A load that one holder owns and hands on by pointer; it points back into its holder's hierarchy.
struct ProbeLoad {
    EMBER_RECORD(ProbeLoad)
    int count = 0;
    Ref<GameObject> marker;
};
EMBER_DEFINE_TYPE(ProbeLoad)
void ProbeLoad::Describe(TypeBuilder<ProbeLoad>& type) {
    EMBER_FIELD(type, Editor, count);
    EMBER_FIELD(type, Editor, marker);
}

class ProbeOwner : public Behaviour {
    EMBER_TYPE(ProbeOwner, Behaviour)
public:
    // Each owner makes a load of its own when constructed, so a clone would have a separate one
    // even if nothing were copied. The tests therefore compare the count and the marker too, not
    // just the pointers.
    std::shared_ptr<ProbeLoad> load = std::make_shared<ProbeLoad>();
    // Stays null in the template, to show that cloning keeps a null pointer and does not make a
    // record for it.
    std::shared_ptr<ProbeLoad> spare;
};
EMBER_DEFINE_TYPE(ProbeOwner)
void ProbeOwner::Describe(TypeBuilder<ProbeOwner>& type) {
    EMBER_FIELD(type, Editor, load);
    EMBER_FIELD(type, Editor, spare);
}

TEST_F(InstantiateTest, ASharedRecordIsCopiedForTheCloneWithItsReferencesRemapped) {
    auto& owner = root.AddComponent<ProbeOwner>();
    owner.load->count = 3;
    owner.load->marker = Ref<GameObject>(leaf);
    // A second holder of the same record, used below to see that neither cloning nor a change to
    // the copy reaches it.
    const std::shared_ptr<ProbeLoad> handedOn = owner.load;

    GameObject& clone = Instantiate(root);
    auto& copy = *clone.GetComponent<ProbeOwner>();
    ASSERT_NE(copy.load, nullptr);
    EXPECT_NE(copy.load, owner.load) << "a clone never shares its template's load";
    EXPECT_EQ(copy.load->count, 3);
    // Child 0 of the clone is the copy of Middle, and its child 0 the copy of Leaf, so the marker
    // was remapped inside the shared record as well.
    EXPECT_TRUE(copy.load->marker == &clone.transform().GetChild(0).GetChild(0).gameObject());
    EXPECT_EQ(copy.spare, nullptr);

    copy.load->count = 9;
    EXPECT_EQ(handedOn->count, 3);
    EXPECT_EQ(owner.load, handedOn) << "the template keeps the load it handed on";
    // A null pointer is written as JSON null, while a set one is written as the record's own
    // fields, here with the 9 given to the copy.
    EXPECT_EQ(FieldJson::Write(FieldCodecFor<std::shared_ptr<ProbeLoad>>::Instance(), &copy.spare), nullptr);
    EXPECT_EQ(FieldJson::Write(FieldCodecFor<std::shared_ptr<ProbeLoad>>::Instance(), &copy.load)["count"], 9);
}

} // namespace
} // namespace ember
