// Named pools: up-front copies and growth by the step, takes in queue order, the first of two equal names, the
// three kinds of deposit, and Clear.
#include "game/pools/ObjectPooling.h"
#include "ember/content/ContentLoader.h"
#include "ember/core/Application.h"
#include "ember/core/GameObject.h"
#include "ember/core/Objects.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "support/Fields.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

using ember::GameObject;
using ember::Quaternion;
using ember::Vector3;
using Orvane::Game::ObjectPooling;
using Orvane::Game::ObjectToPool;

namespace {

// Kept outside the fixture because the event takes a plain function; SetUp puts it back to 0 for
// each test.
int raises = 0;
void CountRaise() { ++raises; }

// A pooling object away from the origin, so re-parenting and the reset to the origin both show.
class ObjectPoolingTest : public ::testing::Test {
protected:
    void SetUp() override {
        raises = 0;
        ObjectPooling::GotFromPool.Subscribe(ObjectPooling::OnGetFromPool(&CountRaise));
        drop = &GameObject::Create("drop template");
        coin = &GameObject::Create("coin template");
        elsewhere = &GameObject::Create("elsewhere");
    }

    // The count is how many copies exist from the start, and the step is how many are added when a
    // take finds the queue empty.
    static ObjectToPool Entry(const std::string& name, GameObject& prefab, int count, int step) {
        ObjectToPool entry;
        entry.name = name;
        entry.objectToPool = prefab;
        entry.poolCount = count;
        entry.expandAmount = step;
        return entry;
    }
    // The entries go in before the component wakes, as content sets them.
    ObjectPooling& Pools(std::vector<ObjectToPool> entries) {
        world.BeginConstruction();
        GameObject& go = GameObject::Create("pools");
        go.transform().SetPosition({5, 0, 0});
        auto& pools = go.AddComponent<ObjectPooling>();
        testing_support::SetField(pools, "objectsToPool", std::move(entries));
        world.EndConstruction();
        return pools;
    }
    // A handed-out copy as a caller leaves it: placed elsewhere, turned and active.
    void PutToUse(GameObject& copy) {
        // The parent is changed before the pose is set, so the pose holds under the new parent. A
        // parent other than the pool is what lets ExpectIdle notice that a copy was brought back.
        copy.transform().SetParent(&elsewhere->transform());
        copy.transform().SetPositionAndRotation({1, 2, 3}, Quaternion::Euler(0, 45, 0));
        copy.SetActive(true);
    }
    // The position is zero although the parent stands at x = 5, so a tidied copy goes to the
    // world's origin and not to its parent's.
    void ExpectIdle(const ObjectPooling& pools, GameObject& copy) {
        EXPECT_EQ(copy.transform().parent(), &pools.transform());
        EXPECT_FALSE(copy.activeSelf());
        EXPECT_EQ(copy.transform().position(), Vector3::zero());
        EXPECT_EQ(copy.transform().rotation(), Quaternion::identity());
    }

    testing_support::TestWorld world;
    GameObject* drop = nullptr;
    GameObject* coin = nullptr;
    GameObject* elsewhere = nullptr;
    std::vector<std::string> Errors() const { return world.log.Messages(ember::LogType::Error); }
};

} // namespace

TEST_F(ObjectPoolingTest, TwoUpFrontThenTheThirdTakeMakesThreeAndOnlyAGrowingTakeRaises) {
    ObjectPooling& pools = Pools({Entry("Drop", *drop, 2, 3)});
    // A reference and not a copy, so the queue's size can be read again after each take.
    const ObjectToPool& pool = pools.objectsToPool[0];
    ASSERT_EQ(pool.pooledObjects.size(), 2u);
    EXPECT_EQ(pools.transform().childCount(), 2);
    GameObject& first = pools.transform().GetChild(0).gameObject();
    EXPECT_EQ(first.name(), "Drop");
    EXPECT_FALSE(first.activeSelf());

    EXPECT_EQ(pools.GetFromPool("Drop"), &first) << "first made, first out";
    ASSERT_NE(pools.GetFromPool("Drop"), nullptr);
    EXPECT_EQ(raises, 0);

    // The queue is empty now, so the pool makes 3 copies, hands out the first and keeps 2. The
    // children go from 2 to 5 because a copy stays under the pool when it is handed out; only its
    // caller moves it.
    GameObject* third = pools.GetFromPool("Drop");
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(pool.pooledObjects.size(), 2u);
    EXPECT_EQ(pools.transform().childCount(), 5);
    EXPECT_EQ(third->name(), "Drop");
    EXPECT_FALSE(third->activeSelf()) << "handed out inactive; the caller activates it";
    EXPECT_EQ(third->transform().parent(), &pools.transform());

    // These two use up what the growth left, without a raise. The take after them grows the pool
    // again, from 5 children to 8. The event thus stands for a take the queue could not serve, not
    // for each take.
    pools.GetFromPool("Drop");
    pools.GetFromPool("Drop");
    EXPECT_EQ(raises, 1);
    pools.GetFromPool("Drop");
    EXPECT_EQ(raises, 2);
    EXPECT_EQ(pools.transform().childCount(), 8);
}

TEST_F(ObjectPoolingTest, ANameNoPoolHasGivesNothingAndRaisesWithoutAMessage) {
    ObjectPooling& pools = Pools({Entry("Drop", *drop, 1, 1)});
    // An unknown name gives null and still raises the event, once per call, but logs no error. The
    // existing pool is neither taken from nor grown.
    EXPECT_EQ(pools.GetFromPool("drop"), nullptr) << "names compare case-sensitively";
    EXPECT_EQ(pools.GetFromPool(""), nullptr);
    EXPECT_EQ(raises, 2);
    EXPECT_TRUE(Errors().empty());
    EXPECT_EQ(pools.objectsToPool[0].pooledObjects.size(), 1u);
}

TEST_F(ObjectPoolingTest, AnEmptyPoolWithAStepOfNothingFailsLoudlyRatherThanHandOutNothing) {
    ObjectPooling& pools = Pools({Entry("Drop", *drop, 1, 0)});
    ASSERT_NE(pools.GetFromPool("Drop"), nullptr);
    // With a step of 0 the growth adds nothing, so there is no front copy to hand out and the take
    // throws. The event is not raised on this path, so a listener hears nothing of the failed
    // take.
    EXPECT_THROW(pools.GetFromPool("Drop"), std::out_of_range);
    EXPECT_EQ(raises, 0);
}

// Entries 0 and 2 share the name but use different templates and counts, so the size of each queue
// tells which one a take went to.
TEST_F(ObjectPoolingTest, TwoEntriesWithOneNameTakeFromTheFirstAndDepositByNameTidiesBoth) {
    ObjectPooling& pools = Pools({Entry("Drop", *drop, 1, 1), Entry("Coin", *coin, 1, 1), Entry("Drop", *coin, 2, 1)});
    const ObjectToPool& firstDrop = pools.objectsToPool[0];
    const ObjectToPool& secondDrop = pools.objectsToPool[2];
    GameObject* taken = pools.GetFromPool("Drop");
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(firstDrop.pooledObjects.empty());
    EXPECT_EQ(secondDrop.pooledObjects.size(), 2u);
    // The first pool is empty and the second still holds 2, yet the first one grows. A take
    // settles on the first entry with the name before it looks at the stock.
    pools.GetFromPool("Drop");
    EXPECT_EQ(firstDrop.pooledObjects.size(), 0u) << "the first pool grew by one and gave it out";
    EXPECT_EQ(secondDrop.pooledObjects.size(), 2u) << "the second is never taken from";
    EXPECT_EQ(raises, 1);

    // Idle copies that were disturbed in their queues, and one handed out.
    std::vector<GameObject*> idle = {secondDrop.pooledObjects[0].Get(), secondDrop.pooledObjects[1].Get()};
    GameObject* idleCoin = pools.objectsToPool[1].pooledObjects[0].Get();
    for (GameObject* copy : idle) PutToUse(*copy);
    PutToUse(*idleCoin);
    PutToUse(*taken);

    // Goes through the queues of both entries named Drop. The copy handed out earlier is in
    // neither queue, so it keeps its parent and stays active.
    pools.Deposit(std::string("Drop"));
    for (GameObject* copy : idle) ExpectIdle(pools, *copy);
    EXPECT_TRUE(idleCoin->activeSelf()) << "another name is left alone";
    EXPECT_TRUE(taken->activeSelf()) << "handed-out copies are not the pool's to tidy";
    EXPECT_EQ(taken->transform().parent(), &elsewhere->transform());
    EXPECT_EQ(secondDrop.pooledObjects.size(), 2u) << "tidying neither adds nor removes";

    // The same tidying for the queues of all names, which now reaches the coin as well.
    pools.DepositAll();
    ExpectIdle(pools, *idleCoin);
    EXPECT_TRUE(taken->activeSelf());
}

TEST_F(ObjectPoolingTest, ADepositedCopyGoesToTheBackTidiedAndAStrangerIsRefused) {
    ObjectPooling& pools = Pools({Entry("Drop", *drop, 2, 1)});
    GameObject* used = pools.GetFromPool("Drop");
    ASSERT_NE(used, nullptr);
    PutToUse(*used);
    pools.Deposit(*used);
    ExpectIdle(pools, *used);
    EXPECT_EQ(pools.objectsToPool[0].pooledObjects.size(), 2u);
    // After the first take the queue held one other copy, and the deposit put the used one behind
    // it. So the other copy comes out first and the used one second.
    EXPECT_NE(pools.GetFromPool("Drop"), used);
    EXPECT_EQ(pools.GetFromPool("Drop"), used) << "back of the queue";
    EXPECT_TRUE(Errors().empty());

    GameObject& stranger = GameObject::Create("Stranger");
    PutToUse(stranger);
    // Refusing means one logged error and nothing else: the object stays active, under its own
    // parent and in its place.
    pools.Deposit(stranger);
    ASSERT_EQ(Errors().size(), 1u);
    EXPECT_EQ(Errors()[0], "Trying to deposit an object that isn't in the pool. (Stranger)")
        << "the log names its context";
    EXPECT_TRUE(stranger.activeSelf());
    EXPECT_EQ(stranger.transform().parent(), &elsewhere->transform());
    EXPECT_EQ(stranger.transform().position(), Vector3(1, 2, 3));
}

TEST_F(ObjectPoolingTest, DepositingACopyTwiceQueuesItOnce) {
    ObjectPooling& pools = Pools({Entry("Drop", *drop, 1, 1), Entry("Drop", *coin, 1, 1)});
    GameObject* used = pools.GetFromPool("Drop");
    ASSERT_NE(used, nullptr);
    PutToUse(*used);
    pools.Deposit(*used);
    PutToUse(*used);
    // The copy is already in the queue, so this deposit tidies it again but does not add it. A
    // second entry in the queue would hand the same object to two callers.
    pools.Deposit(*used);
    ExpectIdle(pools, *used);
    GameObject* inSecond = pools.objectsToPool[1].pooledObjects.front().Get();
    // This copy waits in the second pool, whose name is the same as the first one's. The deposit
    // must not add it to the first queue as well, so both sizes stay at 1.
    pools.Deposit(*inSecond);
    EXPECT_EQ(pools.objectsToPool[0].pooledObjects.size(), 1u);
    EXPECT_EQ(pools.objectsToPool[1].pooledObjects.size(), 1u);
    EXPECT_EQ(pools.GetFromPool("Drop"), used);
    // The first queue held only the used copy, so this take grows the pool and returns a new one,
    // neither the used copy nor the one waiting in the second pool.
    GameObject* next = pools.GetFromPool("Drop");
    EXPECT_NE(next, used) << "one copy is never handed out twice";
    EXPECT_NE(next, inSecond);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(ObjectPoolingTest, ClearDestroysTheIdleCopiesOnlyAndTheNextTakeGrowsByTheStep) {
    ObjectPooling& pools = Pools({Entry("Drop", *drop, 2, 3), Entry("Coin", *coin, 1, 1)});
    GameObject* out = pools.GetFromPool("Drop");
    ASSERT_NE(out, nullptr);
    // Moves the copy out from under the pool, so that the child count of 0 after the clear speaks
    // for the idle copies alone.
    PutToUse(*out);
    // References rather than raw pointers, because they compare equal to null once their object is
    // destroyed.
    const ember::Ref<GameObject> idleDrop = pools.objectsToPool[0].pooledObjects[0];
    const ember::Ref<GameObject> idleCoin = pools.objectsToPool[1].pooledObjects[0];

    pools.Clear();
    for (const ObjectToPool& pool : pools.objectsToPool) EXPECT_TRUE(pool.pooledObjects.empty());
    // The queues are empty as soon as Clear returns; the objects themselves are looked at only
    // after a frame, by which time their destruction has been carried out.
    world.Step(0.02);
    EXPECT_EQ(idleDrop, nullptr);
    EXPECT_EQ(idleCoin, nullptr);
    EXPECT_EQ(pools.transform().childCount(), 0);
    EXPECT_TRUE(out->activeSelf()) << "the handed-out copy stays in the scene";

    // Cleared pools do not get their up-front copies back. The take grows by the step of 3, hands
    // out one and leaves 2, and the old copy deposited next makes 3.
    ASSERT_NE(pools.GetFromPool("Drop"), nullptr);
    EXPECT_EQ(raises, 1);
    EXPECT_EQ(pools.objectsToPool[0].pooledObjects.size(), 2u);
    pools.Deposit(*out);
    EXPECT_EQ(pools.objectsToPool[0].pooledObjects.size(), 3u) << "a copy from before the clear still goes back";
}

TEST_F(ObjectPoolingTest, IdleCopiesDestroyedMeanwhileAreSkippedByTakesAndDeposits) {
    ObjectPooling& pools = Pools({Entry("Drop", *drop, 2, 1)});
    GameObject* front = pools.objectsToPool[0].pooledObjects.front().Get();
    GameObject* second = pools.objectsToPool[0].pooledObjects[1].Get();
    // Destroyed behind the pool's back, so its queue still holds a reference that now leads to
    // nothing.
    ember::DestroyImmediate(*front);
    pools.Deposit("Drop");
    pools.DepositAll();
    // Passing over the dead entry does not count as growing: the only raise in this test comes
    // from the take further down, when no live copy is left.
    EXPECT_EQ(pools.GetFromPool("Drop"), second) << "the take goes on with the next live copy";
    ember::DestroyImmediate(*second);
    GameObject* grown = pools.GetFromPool("Drop");
    ASSERT_NE(grown, nullptr) << "a queue of destroyed copies grows by the step";
    EXPECT_EQ(raises, 1);
    EXPECT_TRUE(Errors().empty());
}

// A pool that cannot grow throws at its first take from empty, and one of billions of copies up front never lets
// the first frame come: content says so when it loads. (Switched off here, so none of them is made.)
TEST(ObjectPoolingContent, EveryPoolGrowsAndMakesAThousandCopiesAtMostUpFront) {
    struct Case {
        int poolCount, expandAmount;
        const char* error; // null: clean
    };
    // The two clean rows are the ends of what is allowed: a count of 0 to 1000 and a step of 1 to
    // 1000. The others go just past an end, apart from the two billion, which still fits an int
    // and so reaches the check as written.
    for (const Case c : {Case{0, 1, nullptr}, Case{1000, 1000, nullptr}, Case{3, 0, "objectsToPool[0].expandAmount"},
                         Case{3, 1001, "objectsToPool[0].expandAmount"}, Case{-1, 1, "objectsToPool[0].poolCount"},
                         Case{2000000000, 1, "objectsToPool[0].poolCount: must be 0 to 1000"}}) {
        testing_support::TestWorld world;
        ember::ContentLoader loader(std::filesystem::temp_directory_path());
        // The template is named by the id of the first object in the scene, so the reference
        // resolves and the numbers are the only thing left to object to.
        const std::string entry = R"({"name": "Drop", "objectToPool": "#drop", "poolCount": )" +
                                  std::to_string(c.poolCount) + R"(, "expandAmount": )" +
                                  std::to_string(c.expandAmount) + "}";
        loader.LoadSceneText("scenes/Pools.json", R"({"objects": [{"id": "drop", "name": "Drop", "active": false},
            {"name": "Pools", "active": false, "components": [{"type": "ObjectPooling", "objectsToPool": [)" +
                                                      entry + "]}]}]}");
        if (!c.error) {
            EXPECT_EQ(loader.errors(), std::vector<std::string>{}) << entry;
            continue;
        }
        ASSERT_EQ(loader.errors().size(), 1u) << entry;
        // The message has to lead to the exact place: object, component, and the field with the
        // index of its entry.
        EXPECT_NE(loader.errors().front().find(std::string("Pools:ObjectPooling: ") + c.error), std::string::npos)
            << loader.errors().front();
    }
}
