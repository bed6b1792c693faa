// Animator parameters are set every frame by many characters: a damped SetFloat by id must stay cheap.
#include "ember/anim/Animator.h"
#include "ember/anim/AnimatorController.h"
#include "ember/core/GameObject.h"
#include "ember/core/World.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Every call flips the target between 1 and -1, so the damped value never settles and each
// iteration does the full smoothing work. The id is hashed once before the loop, which keeps
// string handling out of the measured time.
void BM_AnimatorSetFloatDamped(benchmark::State& state) {
    ember::World world;
    ember::AnimatorController& controller = world.CreateAsset<ember::AnimatorController>("aim");
    const std::vector<ember::AnimatorParameter> parameters = {
        {"input", ember::AnimatorParameterType::Float, 0, 0, false},
        {"steer", ember::AnimatorParameterType::Float, 0, 0, false},
        {"X", ember::AnimatorParameterType::Float, 0, 0, false},
        {"Y", ember::AnimatorParameterType::Float, 0, 0, false},
    };
    // The list is written through the reflected field, as the content loader has no part here. The
    // cast is unchecked, so its type must match the declared field exactly, and the write must
    // come before SetController.
    const ember::FieldInfo* field = controller.GetType().FindField("parameters");
    *static_cast<std::vector<ember::AnimatorParameter>*>(field->access(&controller)) = parameters;
    ember::Animator& animator = ember::GameObject::Create("gun").AddComponent<ember::Animator>();
    animator.SetController(&controller);
    const int id = ember::Animator::StringToHash("Y");
    float target = 1;
    for (auto _ : state) {
        animator.SetFloat(id, target, 0.2f, 1.f / 60);
        target = -target;
    }
    benchmark::DoNotOptimize(animator.GetFloat(id));
}
BENCHMARK(BM_AnimatorSetFloatDamped);

} // namespace
