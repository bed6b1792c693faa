// AnimatorController: the state-machine asset an Animator runs: parameters in declared order, states, the
// state to start in (the first when empty) and the transitions, checked in declared order. Compile() checks the
// machine once and turns names into indices; broken machines fail there with an error naming the fault.
#pragma once

#include "ember/anim/AnimatorParameter.h"
#include "ember/anim/AnimatorState.h"
#include "ember/anim/AnimatorTransition.h"
#include "ember/core/Asset.h"

#include <vector>

namespace ember {

class AnimatorController : public Asset {
    EMBER_TYPE(AnimatorController, Asset)
public:
    struct CompiledCondition {
        int parameter = 0;
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0;
    };
    struct CompiledTransition {
        int from = -1; // -1: any state
        int to = 0;
        std::vector<CompiledCondition> conditions;
    };
    // A state's blend: the parameters of its two axes, -1 for a state that blends nothing.
    struct CompiledBlend {
        int x = -1;
        int y = -1;
    };
    struct Compiled {
        std::vector<int> hashes;           // per parameter, StringToHash of its name
        std::vector<CompiledBlend> blends; // per state
        std::vector<CompiledTransition> transitions;
        int defaultState = -1; // -1: a machine of parameters only
    };

    const std::vector<AnimatorParameter>& parameters() const { return parameters_; }
    const std::vector<AnimatorState>& states() const { return states_; }
    const std::vector<AnimatorTransition>& transitions() const { return transitions_; }
    // Built on first use; throws std::invalid_argument for an unknown state or parameter, a repeated name, a
    // condition that does not suit its parameter's kind, or a blend on parameters that are not floats or with two
    // motions at one position.
    const Compiled& Compile() const;

private:
    std::vector<AnimatorParameter> parameters_;
    std::vector<AnimatorState> states_;
    std::string defaultState_;
    std::vector<AnimatorTransition> transitions_;
    mutable Compiled compiled_;
    mutable bool isCompiled_ = false;
};

} // namespace ember
