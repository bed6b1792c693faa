/*
 * Puts an animator's parameters back to rest, one kind at a time or all together. Each reset walks
 * the parameter list, picks those of its kind and writes through the animator's setter for that
 * kind.
 */
#include "game/framework/helpers/AnimatorExtensions.h"

#include "ember/anim/Animator.h"

namespace {

// The parameters carry names while the setters here take ids, so each match is hashed before reset
// is called. With no parameter of the kind, nothing happens.
template <class F> void ForEachOfKind(ember::Animator& animator, ember::AnimatorParameterType type, F&& reset) {
    for (const ember::AnimatorParameter& parameter : animator.parameters())
        if (parameter.type == type) reset(ember::Animator::StringToHash(parameter.name));
}

} // namespace

void AnimatorExtensions::ResetTriggers(ember::Animator& animator) {
    ForEachOfKind(animator, ember::AnimatorParameterType::Trigger, [&](int id) { animator.ResetTrigger(id); });
}

void AnimatorExtensions::ResetBools(ember::Animator& animator) {
    ForEachOfKind(animator, ember::AnimatorParameterType::Bool, [&](int id) { animator.SetBool(id, false); });
}

void AnimatorExtensions::ResetFloats(ember::Animator& animator) {
    // Writes plain zero, whatever value the parameter held.
    ForEachOfKind(animator, ember::AnimatorParameterType::Float, [&](int id) { animator.SetFloat(id, 0.f); });
}

void AnimatorExtensions::ResetIntegers(ember::Animator& animator) {
    ForEachOfKind(animator, ember::AnimatorParameterType::Int, [&](int id) { animator.SetInteger(id, 0); });
}

void AnimatorExtensions::ResetAll(ember::Animator& animator) {
    ResetTriggers(animator);
    ResetBools(animator);
    ResetFloats(animator);
    ResetIntegers(animator);
}
