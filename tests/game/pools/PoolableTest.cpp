/*
 * Tests the object pools that Poolable keeps, one for a component type, and the limits on the pool
 * counts that scene content may give. The fixture builds an inactive template in a test world.
 * CreatePool fills a queue with copies of it, Get takes the front copy and wakes it, and
 * ReturnToPool switches it off and queues it at the back. When no live copy is left, the pool
 * grows by its step. Pools are found through the type alone, so a test must create one before it
 * can expect Get to give anything. Problems show up as error messages in the world's log, which
 * several tests compare word for word.
 */
#include "game/pools/Poolable.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/Objects.h"
#include "game/pools/ParticlePooled.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

class ProbePooled : public Poolable {
    EMBER_TYPE(ProbePooled, Poolable)
};
// Derives from a type that does get a pool, to show that the lookup goes by the object's own type
// and does not fall back to the base's pool.
class ProbePooledDerived : public ProbePooled {
    EMBER_TYPE(ProbePooledDerived, ProbePooled)
};
class ProbeUnpooled : public Poolable {
    EMBER_TYPE(ProbeUnpooled, Poolable)
};

class PoolFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto& go = ember::GameObject::Create("template");
        go.AddComponent<ProbePooled>();
        go.SetActive(false);
        prefab = go;
    }
    // Declared before prefab, so it is destroyed after it: the reference is let go while the world
    // still stands.
    testing_support::TestWorld world;
    ember::Ref<ember::GameObject> prefab;
    std::vector<std::string> Errors() const { return world.log.Messages(ember::LogType::Error); }
};

} // namespace

EMBER_DEFINE_TYPE(ProbePooled)
void ProbePooled::Describe(ember::TypeBuilder<ProbePooled>&) {}
EMBER_DEFINE_TYPE(ProbePooledDerived)
void ProbePooledDerived::Describe(ember::TypeBuilder<ProbePooledDerived>&) {}
EMBER_DEFINE_TYPE(ProbeUnpooled)
void ProbeUnpooled::Describe(ember::TypeBuilder<ProbeUnpooled>&) {}

TEST_F(PoolFixture, AnEmptyPoolGrowsByItsStepAndHandsOutActiveCopies) {
    // The first number is the count made at once, the second the step by which an empty pool
    // grows.
    Poolable::CreatePool<ProbePooled>(prefab, 3, 3);
    const Pool* pool = Poolable::FindPool(ProbePooled::StaticType());
    ASSERT_NE(pool, nullptr);
    EXPECT_EQ(pool->Queue().Count(), 3);
    std::vector<ProbePooled*> out;
    for (int i = 0; i < 3; ++i) out.push_back(Poolable::Get<ProbePooled>());
    EXPECT_EQ(pool->Queue().Count(), 0);
    for (auto* p : out) EXPECT_TRUE(p->gameObject().activeSelf());
    // The queue is empty here, so the pool adds its step of 3 and hands one out: 0 + 3 - 1 = 2
    // stay idle.
    ProbePooled* extra = Poolable::Get<ProbePooled>();
    ASSERT_NE(extra, nullptr);
    EXPECT_EQ(pool->Queue().Count(), 2) << "three new copies, one handed out";
    EXPECT_EQ(extra->gameObject().name(), "template(Clone)");
}

TEST_F(PoolFixture, CopiesComeBackInReturnOrderOnceEachKeepingTheirPlacement) {
    Poolable::CreatePool<ProbePooled>(prefab, 2, 2);
    ProbePooled* a = Poolable::Get<ProbePooled>();
    ProbePooled* b = Poolable::Get<ProbePooled>();
    b->transform().SetPosition({1, 2, 3});
    // The queue becomes b, a. The second return of b finds it already waiting and adds nothing; a
    // double entry would give the same copy to two users.
    b->ReturnToPool();
    a->ReturnToPool();
    b->ReturnToPool();
    EXPECT_FALSE(b->gameObject().activeSelf());
    EXPECT_EQ(Poolable::FindPool(ProbePooled::StaticType())->Queue().Count(), 2) << "no second entry for b";
    EXPECT_EQ(Poolable::Get<ProbePooled>(), b);
    // Get leaves the transform as the last user left it, so a caller that needs a certain place
    // must set it.
    EXPECT_EQ(b->transform().position(), ember::Vector3(1, 2, 3));
    EXPECT_EQ(Poolable::Get<ProbePooled>(), a);
}

TEST_F(PoolFixture, TypesWithoutAPoolLogTheirNameAndYieldNothing) {
    EXPECT_EQ(Poolable::Get<ProbeUnpooled>(), nullptr);
    Poolable::CreatePool<ProbePooled>(prefab, 1, 1);
    auto& derived = ember::GameObject::Create("derived").AddComponent<ProbePooledDerived>();
    // The pool for ProbePooled exists by now, yet the derived object does not join it: the error
    // names the derived type.
    derived.ReturnToPool();
    EXPECT_FALSE(derived.gameObject().activeSelf()) << "left inactive outside any pool";
    EXPECT_EQ(Errors(), (std::vector<std::string>{"You have not created a pool for ProbeUnpooled.",
                                                  "You have not created a pool for ProbePooledDerived."}));
}

TEST_F(PoolFixture, IdleCopiesDestroyedMeanwhileAreSkippedQuietly) {
    Poolable::CreatePool<ProbePooled>(prefab, 3, 2);
    const Pool& pool = *Poolable::FindPool(ProbePooled::StaticType());
    ember::DestroyImmediate(pool.Queue().Peek(0)->gameObject());
    // Noted before Get, which takes both the dead entry and this one off the queue.
    const ember::Ref<Poolable> second = pool.Queue().Peek(1);
    EXPECT_EQ(Poolable::Get<ProbePooled>(), second.Get()) << "the next live copy";
    EXPECT_EQ(pool.Queue().Count(), 1);

    // The last of the three first copies goes too, so the next Get drops it, grows by the step of
    // 2 and leaves one idle.
    ember::DestroyImmediate(pool.Queue().Peek(0)->gameObject());
    ProbePooled* grown = Poolable::Get<ProbePooled>();
    ASSERT_NE(grown, nullptr) << "no live copy left: the pool grows";
    EXPECT_TRUE(grown->gameObject().activeSelf());
    EXPECT_EQ(pool.Queue().Count(), 1);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(PoolFixture, ATemplateWithoutThePooledTypeIsNamedInAnError) {
    const ember::Ref<ember::GameObject> plain(ember::GameObject::Create("plain"));
    // Counted after the template is created, so only clones left behind could raise the number.
    const size_t objects = world.RootObjects().size();
    Poolable::CreatePool<ProbePooled>(plain, 2, 2);
    EXPECT_EQ(Poolable::Get<ProbePooled>(), nullptr);
    EXPECT_EQ(world.RootObjects().size(), objects) << "no useless clones";
    // Two messages for the two calls, not one for each copy that was asked for.
    EXPECT_EQ(Errors(), (std::vector<std::string>(2, "The pool template plain has no ProbePooled.")));
}

TEST_F(PoolFixture, ASecondPoolForATypeReplacesTheFirst) {
    Poolable::CreatePool<ProbePooled>(prefab, 2, 2);
    ProbePooled* old = Poolable::Get<ProbePooled>();
    Poolable::CreatePool<ProbePooled>(prefab, 4, 1);
    EXPECT_EQ(Poolable::FindPool(ProbePooled::StaticType())->Queue().Count(), 4);
    EXPECT_EQ(Poolable::FindPool(ProbePooled::StaticType())->ExpandCount(), 1);
    // The copy handed out by the first pool is not taken over into the queue of the second.
    EXPECT_NE(Poolable::Get<ProbePooled>(), old);
}

TEST_F(PoolFixture, AParticleHitSendsTheEffectBack) {
    auto& effect = ember::GameObject::Create("effect");
    effect.AddComponent<ParticlePooled>();
    Poolable::CreatePool<ParticlePooled>(ember::Ref<ember::GameObject>(effect), 1, 1);
    ParticlePooled* copy = Poolable::Get<ParticlePooled>();
    ASSERT_NE(copy, nullptr);
    auto& emitter = ember::GameObject::Create("emitter");
    // The collision message alone must bring the copy back; the test never calls ReturnToPool
    // itself.
    world.SendParticleCollision(copy->gameObject(), emitter);
    EXPECT_FALSE(copy->gameObject().activeSelf());
    EXPECT_EQ(Poolable::FindPool(ParticlePooled::StaticType())->Queue().Count(), 1);
}

// The copies are all made before the first frame: billions of them would never let it come.
TEST(PoolManager, ContentNeedsEveryCountToBeOneToAThousand) {
    testing_support::TestWorld world;
    ember::ContentLoader loader(std::filesystem::temp_directory_path());
    loader.LoadSceneText("scenes/Pools.json", R"({"objects": [{"name": "Pools", "components": [{"type": "PoolManager",
        "productPoolCount": 1000, "bulletPoolCount": 0, "moneyTextPoolCount": 2, "meltTextPoolCount": -3,
        "bulletParticlePoolCount": 2000000000}]}]})");
    // 1000 and 2 pass; 0, -3 and 2000000000 are refused, reported in the order in which the fields
    // stand in the text.
    ASSERT_EQ(loader.errors().size(), 3u);
    EXPECT_NE(loader.errors()[0].find("bulletPoolCount"), std::string::npos) << loader.errors()[0];
    EXPECT_NE(loader.errors()[1].find("meltTextPoolCount"), std::string::npos) << loader.errors()[1];
    EXPECT_NE(loader.errors()[2].find("bulletParticlePoolCount: must be 1 to 1000"), std::string::npos)
        << loader.errors()[2];
}
