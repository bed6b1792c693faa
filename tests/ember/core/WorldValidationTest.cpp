// The world's own bookkeeping holds through a long, seeded mix of what scenes do to it (objects made, copied,
// moved under others, switched off and on, destroyed now or at the frame's end, frames stepped), and a broken
// invariant of ours stops the process at once, naming why it must hold.
#include "ember/core/Objects.h"
#include "ember/core/World.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace ember {
namespace {

// Creates a child of its own on its first frame, so a frame's construction nests in the world's bookkeeping.
class ProbeSprout : public Behaviour {
    EMBER_TYPE(ProbeSprout, Behaviour)
protected:
    void Start() override { GameObject::Create(name() + " sprout").transform().SetParent(&transform()); }
};
EMBER_DEFINE_TYPE(ProbeSprout)
void ProbeSprout::Describe(TypeBuilder<ProbeSprout>&) {}

TEST(WorldValidation, TheBookkeepingHoldsThroughASeededMixOfChanges) {
    testing_support::TestWorld world;
    std::mt19937 random(20270101);
    std::vector<Ref<GameObject>> objects;
    const auto pick = [&]() -> GameObject* {
        if (objects.empty()) return nullptr;
        return objects[std::uniform_int_distribution<size_t>(0, objects.size() - 1)(random)].Get();
    };
    for (int step = 0; step < 2000; ++step) {
        GameObject* a = pick();
        GameObject* b = pick();
        switch (std::uniform_int_distribution<int>(0, 7)(random)) {
        case 0:
        case 1: {
            GameObject& made = GameObject::Create("Object " + std::to_string(step));
            if (step % 3 == 0) made.AddComponent<ProbeSprout>();
            if (a) made.transform().SetParent(&a->transform());
            objects.emplace_back(made);
            break;
        }
        case 2:
            if (a && b && a != b && !b->transform().IsChildOf(a->transform())) a->transform().SetParent(&b->transform());
            break;
        case 3:
            if (a) a->SetActive(!a->activeSelf());
            break;
        case 4:
            if (a) Destroy(*a);
            break;
        case 5:
            if (a) DestroyImmediate(*a);
            break;
        case 6:
            if (a) objects.emplace_back(Instantiate(*a));
            break;
        default:
            world.Frames(1);
            break;
        }
        world.ValidateWorld();
        std::erase_if(objects, [](const Ref<GameObject>& ref) { return ref.Get() == nullptr; });
    }
    world.Frames(1);
    world.ValidateWorld();
}

#if EMBER_ASSERTS
TEST(WorldValidationDeathTest, AnEndOfConstructionWithoutItsBeginningStopsTheProcessSayingWhy) {
    testing_support::TestWorld world;
    EXPECT_DEATH(world.EndConstruction(), "broken invariant: .*every EndConstruction closes a BeginConstruction");
}
#endif

} // namespace
} // namespace ember
