/*
 * Turns the authored controller, whose parts refer to each other by name, into the index form that
 * Animator runs. Compile checks names and kinds as it goes and throws std::invalid_argument at the
 * first problem. Order carries meaning in the result: hashes line up with parameters and blends
 * with states, and transitions keep their declared order, which Animator::Step uses as priority.
 */
#include "ember/anim/AnimatorController.h"

#include "ember/anim/Animator.h"

#include <stdexcept>
#include <string>

namespace ember {

EMBER_DEFINE_TYPE(ember::AnimatorParameter)
EMBER_DEFINE_TYPE(ember::AnimatorCondition)
EMBER_DEFINE_TYPE(ember::AnimatorBlendMotion)
EMBER_DEFINE_TYPE(ember::AnimatorBlendTree)
EMBER_DEFINE_TYPE(ember::AnimatorState)
EMBER_DEFINE_TYPE(ember::AnimatorTransition)
EMBER_DEFINE_TYPE(ember::AnimatorController)

void AnimatorParameter::Describe(TypeBuilder<AnimatorParameter>& type) {
    type.Editor("name", &AnimatorParameter::name)
        .Editor("type", &AnimatorParameter::type)
        .Editor("defaultFloat", &AnimatorParameter::defaultFloat)
        .Editor("defaultInt", &AnimatorParameter::defaultInt)
        .Editor("defaultBool", &AnimatorParameter::defaultBool);
}

void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& type) {
    type.Editor("parameter", &AnimatorCondition::parameter)
        .Editor("mode", &AnimatorCondition::mode)
        .Editor("threshold", &AnimatorCondition::threshold);
}

void AnimatorBlendMotion::Describe(TypeBuilder<AnimatorBlendMotion>& type) {
    type.Editor("position", &AnimatorBlendMotion::position).Editor("rotation", &AnimatorBlendMotion::rotation);
}

void AnimatorBlendTree::Describe(TypeBuilder<AnimatorBlendTree>& type) {
    type.Editor("parameterX", &AnimatorBlendTree::parameterX)
        .Editor("parameterY", &AnimatorBlendTree::parameterY)
        .Editor("path", &AnimatorBlendTree::path)
        .Editor("motions", &AnimatorBlendTree::motions);
}

void AnimatorState::Describe(TypeBuilder<AnimatorState>& type) {
    type.Editor("name", &AnimatorState::name)
        .Editor("clip", &AnimatorState::clip)
        .Editor("blend", &AnimatorState::blend);
}

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& type) {
    type.Editor("from", &AnimatorTransition::from)
        .Editor("to", &AnimatorTransition::to)
        .Editor("conditions", &AnimatorTransition::conditions);
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
    type.Editor("parameters", &AnimatorController::parameters_)
        .Editor("states", &AnimatorController::states_)
        .Editor("defaultState", &AnimatorController::defaultState_)
        .Editor("transitions", &AnimatorController::transitions_);
}

const AnimatorController::Compiled& AnimatorController::Compile() const {
    if (isCompiled_) return compiled_;
    const std::string where = "AnimatorController '" + name() + "': ";
    // Always throws, so the `return -1` after it in the lambdas below is never reached and merely
    // completes their return type.
    auto fail = [&](const std::string& what) { throw std::invalid_argument(where + what); };
    Compiled out;
    for (size_t i = 0; i < parameters_.size(); ++i) {
        // Comparing with earlier entries alone covers each pair once. Two equal names would share
        // one hash, and Animator::Find would stop at the first, leaving the second out of reach.
        for (size_t j = 0; j < i; ++j)
            if (parameters_[j].name == parameters_[i].name)
                fail("parameter '" + parameters_[i].name + "' is declared twice");
        out.hashes.push_back(Animator::StringToHash(parameters_[i].name));
    }
    auto stateIndex = [&](const std::string& stateName, const std::string& role) {
        for (size_t i = 0; i < states_.size(); ++i)
            if (states_[i].name == stateName) return static_cast<int>(i);
        fail(role + " names unknown state '" + stateName + "'");
        return -1;
    };
    // Duplicates are ruled out before any state name is resolved, so stateIndex can stop at the
    // first match.
    for (size_t i = 0; i < states_.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (states_[j].name == states_[i].name) fail("state '" + states_[i].name + "' is declared twice");
    // Blend inputs must be floats because Animator::Step reads their `number`, which SetInteger
    // and SetBool do not write.
    auto floatParameter = [&](const std::string& parameterName, const std::string& role) {
        for (size_t p = 0; p < parameters_.size(); ++p)
            if (parameters_[p].name == parameterName) {
                if (parameters_[p].type != AnimatorParameterType::Float)
                    fail(role + " blends by parameter '" + parameterName + "', which is not a float");
                return static_cast<int>(p);
            }
        fail(role + " blends by unknown parameter '" + parameterName + "'");
        return -1;
    };
    for (const AnimatorState& state : states_) {
        const AnimatorBlendTree& blend = state.blend;
        // Added before the motions test so that a state without a blend still takes a slot and
        // blends[i] belongs to state i. Animator::Step reads a negative x as no blend.
        CompiledBlend& compiled = out.blends.emplace_back();
        if (blend.motions.empty()) continue;
        const std::string role = "state '" + state.name + "'";
        compiled.x = floatParameter(blend.parameterX, role);
        compiled.y = floatParameter(blend.parameterY, role);
        // Two motions at one position would give Weigh a zero distance between them, and it
        // divides by that distance squared.
        for (size_t i = 0; i < blend.motions.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (blend.motions[j].position == blend.motions[i].position)
                    fail(role + " has two blend motions at one position");
    }
    // Without a named default the first declared state is used. A controller with no states is
    // accepted, provided it names no default either.
    if (!states_.empty())
        out.defaultState = defaultState_.empty() ? 0 : stateIndex(defaultState_, "defaultState");
    else if (!defaultState_.empty())
        fail("defaultState names unknown state '" + defaultState_ + "'");
    for (size_t t = 0; t < transitions_.size(); ++t) {
        const AnimatorTransition& transition = transitions_[t];
        // Transitions have no name, so errors give their position counted from 0, as in
        // "transition 0 names unknown state 'Run'".
        const std::string role = "transition " + std::to_string(t);
        CompiledTransition compiled;
        // An empty `from` becomes -1, the any-state mark that Animator::Step tests for. `to` has
        // no such special case and must name a declared state.
        compiled.from = transition.from.empty() ? -1 : stateIndex(transition.from, role);
        compiled.to = stateIndex(transition.to, role);
        for (const AnimatorCondition& condition : transition.conditions) {
            int parameter = -1;
            // Parameter names are unique by now, so at most one can match and the loop needs no
            // early exit.
            for (size_t p = 0; p < parameters_.size(); ++p)
                if (parameters_[p].name == condition.parameter) parameter = static_cast<int>(p);
            if (parameter < 0) fail(role + " tests unknown parameter '" + condition.parameter + "'");
            const AnimatorParameterType type = parameters_[parameter].type;
            const bool flagTest =
                condition.mode == AnimatorConditionMode::If || condition.mode == AnimatorConditionMode::IfNot;
            const bool isFlag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            // If and IfNot go with bools and triggers, the comparisons with numbers; a trigger
            // allows If alone. Greater on a bool fails the first test (false against true), while
            // IfNot on a trigger passes it and fails the second.
            if (flagTest != isFlag ||
                (type == AnimatorParameterType::Trigger && condition.mode != AnimatorConditionMode::If))
                fail(role + " tests parameter '" + condition.parameter + "' in a way its kind does not allow");
            compiled.conditions.push_back({parameter, condition.mode, condition.threshold});
        }
        out.transitions.push_back(std::move(compiled));
    }
    // Stored only once every check has passed. A throw above leaves isCompiled_ unset, so the next
    // call checks again and does not return a half-built result.
    compiled_ = std::move(out);
    isCompiled_ = true;
    return compiled_;
}

} // namespace ember
