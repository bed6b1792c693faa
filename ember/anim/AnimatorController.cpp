/*
 * Checks an authored state machine and turns its names into the indexes that Animator works with.
 * Compile does this once, on first use, and keeps the result; a mistake throws
 * std::invalid_argument naming the controller and the culprit, and since nothing is kept then, the
 * next call checks and throws again. Animator indexes its values and states with the result
 * without testing the range, so a new kind of reference has to be checked here as well.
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
    EMBER_FIELD(type, Editor, name, "the name transitions and the game's code set the parameter by");
    EMBER_FIELD(type, Editor, type, "Float, Int, Bool or Trigger");
    EMBER_FIELD(type, Editor, defaultFloat, "the value a Float parameter starts at");
    EMBER_FIELD(type, Editor, defaultInt, "the value an Int parameter starts at");
    EMBER_FIELD(type, Editor, defaultBool, "the value a Bool parameter starts at");
}

void AnimatorCondition::Describe(TypeBuilder<AnimatorCondition>& type) {
    EMBER_FIELD(type, Editor, parameter, "the parameter tested, by name");
    EMBER_FIELD(type, Editor, mode,
                "the test: If or IfNot for a trigger or bool, Greater, Less, Equals or NotEqual against threshold");
    EMBER_FIELD(type, Editor, threshold, "the number a numeric parameter is compared with");
}

void AnimatorBlendMotion::Describe(TypeBuilder<AnimatorBlendMotion>& type) {
    EMBER_FIELD(type, Editor, position, "where on the blend's two parameters this pose holds whole");
    EMBER_FIELD(type, Editor, rotation, "the pose: degrees about x, y and z the target turns to, in its parent");
}

void AnimatorBlendTree::Describe(TypeBuilder<AnimatorBlendTree>& type) {
    EMBER_FIELD(type, Editor, parameterX, "the float parameter read across the blend");
    EMBER_FIELD(type, Editor, parameterY, "the float parameter read up the blend");
    EMBER_FIELD(type, Editor, path,
                "the object under the animator's that takes the blended rotation (empty: the animator's own)");
    EMBER_FIELD(type, Editor, motions, "the poses blended by how near the parameters are to each");
}

void AnimatorState::Describe(TypeBuilder<AnimatorState>& type) {
    EMBER_FIELD(type, Editor, name, "the name transitions and the game's code reach the state by");
    EMBER_FIELD(type, Editor, clip, "the clip played while the state is current (none: a still pose)");
    EMBER_FIELD(type, Editor, blend, "the blend of poses held after the clip each step (none without motions)");
}

void AnimatorTransition::Describe(TypeBuilder<AnimatorTransition>& type) {
    EMBER_FIELD(type, Editor, from, "the state left (empty: any state)");
    EMBER_FIELD(type, Editor, to, "the state entered");
    EMBER_FIELD(type, Editor, conditions, "the tests that must all hold for the change to be made");
}

void AnimatorController::Describe(TypeBuilder<AnimatorController>& type) {
    EMBER_FIELD(type, Editor, parameters_, "the parameters the game's code and the transitions use");
    EMBER_FIELD(type, Editor, states_, "the states of the machine");
    EMBER_FIELD(type, Editor, defaultState_, "the state the machine starts in (empty: the first)");
    EMBER_FIELD(type, Editor, transitions_, "the changes of state, checked in order");
}

const AnimatorController::Compiled& AnimatorController::Compile() const {
    if (isCompiled_) return compiled_;
    const std::string where = "AnimatorController '" + name() + "': ";
    // Throws every time, so each return -1 after a call to it is never reached and is there only
    // to give the lambda a value on all paths.
    auto fail = [&](const std::string& what) { throw std::invalid_argument(where + what); };
    // Filled apart from compiled_, so a throw part way leaves no partial result behind.
    Compiled out;
    for (size_t i = 0; i < parameters_.size(); ++i) {
        // Equal names have equal hashes, and Animator::Find stops at the first match, so a second
        // parameter of that name could never be set. Comparing only with earlier entries meets
        // each pair once.
        for (size_t j = 0; j < i; ++j)
            if (parameters_[j].name == parameters_[i].name)
                fail("parameter '" + parameters_[i].name + "' is declared twice");
        // Pushed in declared order, so a hash has the index of its parameter, as Animator relies
        // on.
        out.hashes.push_back(Animator::StringToHash(parameters_[i].name));
    }
    // role says who made the reference and begins the message: "AnimatorController 'Door':
    // transition 2 names unknown state 'Opn'".
    auto stateIndex = [&](const std::string& stateName, const std::string& role) {
        for (size_t i = 0; i < states_.size(); ++i)
            if (states_[i].name == stateName) return static_cast<int>(i);
        fail(role + " names unknown state '" + stateName + "'");
        return -1;
    };
    // stateIndex returns the first match, so a transition could never name the second of two equal
    // states.
    for (size_t i = 0; i < states_.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (states_[j].name == states_[i].name) fail("state '" + states_[i].name + "' is declared twice");
    auto floatParameter = [&](const std::string& parameterName, const std::string& role) {
        for (size_t p = 0; p < parameters_.size(); ++p)
            if (parameters_[p].name == parameterName) {
                // The kind matters because Animator::Step reads a blend's values from
                // Value::number, where SetInteger never writes.
                if (parameters_[p].type != AnimatorParameterType::Float)
                    fail(role + " blends by parameter '" + parameterName + "', which is not a float");
                return static_cast<int>(p);
            }
        fail(role + " blends by unknown parameter '" + parameterName + "'");
        return -1;
    };
    for (const AnimatorState& state : states_) {
        const AnimatorBlendTree& blend = state.blend;
        // The entry is added before the test for motions, so that blends keeps one entry per state
        // and can be indexed by state. A state without motions keeps the entry's initial indexes,
        // and its parameter names are not checked.
        CompiledBlend& compiled = out.blends.emplace_back();
        if (blend.motions.empty()) continue;
        const std::string role = "state '" + state.name + "'";
        compiled.x = floatParameter(blend.parameterX, role);
        compiled.y = floatParameter(blend.parameterY, role);
        // Two motions at one position would make AnimatorBlendTree::Weigh divide by a squared
        // distance of zero.
        for (size_t i = 0; i < blend.motions.size(); ++i)
            for (size_t j = 0; j < i; ++j)
                if (blend.motions[j].position == blend.motions[i].position)
                    fail(role + " has two blend motions at one position");
    }
    // An empty name picks state 0. A machine with no states passes as long as it names no default
    // and has no transitions, since a transition's target could not be found.
    if (!states_.empty())
        out.defaultState = defaultState_.empty() ? 0 : stateIndex(defaultState_, "defaultState");
    else if (!defaultState_.empty())
        fail("defaultState names unknown state '" + defaultState_ + "'");
    // The authored order is kept, and it is the priority: Animator::Step takes the first
    // transition that holds.
    for (size_t t = 0; t < transitions_.size(); ++t) {
        const AnimatorTransition& transition = transitions_[t];
        const std::string role = "transition " + std::to_string(t);
        CompiledTransition compiled;
        // -1 stands for any state. Only `from` may be left empty this way; `to` is looked up as it
        // stands.
        compiled.from = transition.from.empty() ? -1 : stateIndex(transition.from, role);
        compiled.to = stateIndex(transition.to, role);
        for (const AnimatorCondition& condition : transition.conditions) {
            int parameter = -1;
            // Running on after a match does no harm, because the names were found to be unique
            // above.
            for (size_t p = 0; p < parameters_.size(); ++p)
                if (parameters_[p].name == condition.parameter) parameter = static_cast<int>(p);
            if (parameter < 0) fail(role + " tests unknown parameter '" + condition.parameter + "'");
            const AnimatorParameterType type = parameters_[parameter].type;
            const bool flagTest =
                condition.mode == AnimatorConditionMode::If || condition.mode == AnimatorConditionMode::IfNot;
            const bool isFlag = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
            // If on a Float fails, since a flag test meets a number, and so does Greater on a
            // Bool. IfNot is fine for a Bool but fails for a Trigger, which can only be tested for
            // being set.
            if (flagTest != isFlag ||
                (type == AnimatorParameterType::Trigger && condition.mode != AnimatorConditionMode::If))
                fail(role + " tests parameter '" + condition.parameter + "' in a way its kind does not allow");
            // The threshold is copied for flag tests too, though If and IfNot do not read it.
            compiled.conditions.push_back({parameter, condition.mode, condition.threshold});
        }
        out.transitions.push_back(std::move(compiled));
    }
    // Callers hold references into compiled_ while they step, which works because once the flag is
    // set the result is not built again.
    compiled_ = std::move(out);
    isCompiled_ = true;
    return compiled_;
}

} // namespace ember
