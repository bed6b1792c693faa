// AnimatorExtensions: puts a state machine's parameters of one kind back to neutral, walking them in declared
// order; ResetAll does triggers, bools, floats, then integers. A missing animator fails where its reference is
// dereferenced, before anything changes.
#pragma once

namespace ember {
class Animator;
}

class AnimatorExtensions {
public:
    AnimatorExtensions() = delete;
    static void ResetTriggers(ember::Animator& animator);
    static void ResetBools(ember::Animator& animator);
    static void ResetFloats(ember::Animator& animator);
    static void ResetIntegers(ember::Animator& animator);
    static void ResetAll(ember::Animator& animator);
};
