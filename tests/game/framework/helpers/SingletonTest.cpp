/*
 * Checks how a manager is found and cached through the static Instance(). The first access
 * searches the scene, later ones return the cached manager while it is alive, and a destroyed one
 * leads to a new search. The cache is static, so it outlives a test's world, and the tests build a
 * new world each time.
 */
#include "game/framework/helpers/Singleton.h"
#include "ember/core/Objects.h"
#include "ember/core/SceneManager.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

namespace {

// Two managers with the same base template but different arguments, so a test can show that a live
// instance of one isn't returned for the other.
class ProbeManagerA : public Singleton<ProbeManagerA> {
    EMBER_TYPE(ProbeManagerA, Singleton<ProbeManagerA>)
};
class ProbeManagerB : public Singleton<ProbeManagerB> {
    EMBER_TYPE(ProbeManagerB, Singleton<ProbeManagerB>)
};

} // namespace

EMBER_DEFINE_TYPE(ProbeManagerA)
void ProbeManagerA::Describe(ember::TypeBuilder<ProbeManagerA>&) {}
EMBER_DEFINE_TYPE(ProbeManagerB)
void ProbeManagerB::Describe(ember::TypeBuilder<ProbeManagerB>&) {}

TEST(Singleton, FindsOnFirstAccessAndKeepsTheLiveInstanceEvenWhenDeactivated) {
    testing_support::TestWorld world;
    EXPECT_EQ(ProbeManagerA::Instance(), nullptr) << "nothing exists yet";

    auto& first = ember::GameObject::Create("first").AddComponent<ProbeManagerA>();
    EXPECT_EQ(ProbeManagerA::Instance().Get(), &first);

    auto& second = ember::GameObject::Create("second").AddComponent<ProbeManagerA>();
    // With the first manager inactive, a new search could only find the second. Getting the first
    // back therefore proves that the cache answered.
    first.gameObject().SetActive(false);
    EXPECT_EQ(ProbeManagerA::Instance().Get(), &first) << "a live cached manager is returned without a search";

    ember::DestroyImmediate(first.gameObject());
    EXPECT_EQ(ProbeManagerA::Instance().Get(), &second) << "searched again after the destroy";
    EXPECT_EQ(ProbeManagerB::Instance(), nullptr) << "each closed type has its own cache";
}

TEST(Singleton, InactiveManagerIsNotFoundAndAMissingOneFailsWhereUsed) {
    testing_support::TestWorld world;
    auto& go = ember::GameObject::Create("hidden");
    go.SetActive(false);
    go.AddComponent<ProbeManagerB>();
    // The failed search must not be remembered: the same call finds the manager after
    // SetActive(true). Until then Instance() gives a null handle, and the exception comes from
    // using it, not from the lookup.
    EXPECT_EQ(ProbeManagerB::Instance(), nullptr);
    EXPECT_THROW(ProbeManagerB::Instance()->gameObject(), ember::NullReferenceError);
    go.SetActive(true);
    EXPECT_NE(ProbeManagerB::Instance(), nullptr) << "once active, the next access finds it";
}

TEST(Singleton, SceneReloadFindsTheNewScenesManager) {
    testing_support::TestWorld world;
    // The callback runs at each load, so loading the same scene twice creates two different
    // managers.
    ember::SceneManager::RegisterScene("ProbeScene",
                                       [] { ember::GameObject::Create("m").AddComponent<ProbeManagerA>(); });
    ember::SceneManager::LoadScene("ProbeScene");
    const ProbeManagerA* before = ProbeManagerA::Instance().Get();
    ASSERT_NE(before, nullptr);
    // Copied before the reload, because the object behind the pointer is destroyed with its scene.
    const int beforeId = before->GetInstanceID();
    ember::SceneManager::LoadScene("ProbeScene");
    auto after = ProbeManagerA::Instance();
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after->GetInstanceID(), beforeId);
}
