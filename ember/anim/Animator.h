// Animator: runs a state-machine asset on its object. Parameters start at their defaults (in declared order)
// when the machine is bound, and are set by id (StringToHash of the name) or by name. Each animation step takes
// at most one transition whose conditions all hold (declared order; an any-state transition never re-enters the
// current state), clearing the triggers it tested, then advances the current state's clip and poses its blend
// from the parameters as they are now. Setting a parameter the machine lacks, or of another kind, logs a warning
// and changes nothing.
#pragma once

#include "ember/anim/AnimatorController.h"
#include "ember/anim/ClipPlayback.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"

#include <string_view>
#include <vector>

namespace ember {

class Animator : public Behaviour {
    EMBER_TYPE(Animator, Behaviour)
public:
    // CRC-32 of the name's bytes: stable across runs, so ids can be computed once per type.
    static int StringToHash(std::string_view name);

    AnimatorController* runtimeAnimatorController() const { return controller_.Get(); }
    // Binds the machine: parameters to their defaults, the default state entered.
    void SetController(AnimatorController* controller);
    // The machine's parameters in declared order; empty without a machine.
    const std::vector<AnimatorParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }

    void SetFloat(int id, float value);
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    // Moves towards `value` with a critically damped spring of smoothing time `dampTime` over `deltaTime`.
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    float GetFloat(int id) const;
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    void SetInteger(int id, int value);
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    int GetInteger(int id) const;
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    void SetBool(int id, bool value);
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    // Also reads whether a trigger is set.
    bool GetBool(int id) const;
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    void SetTrigger(int id);
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }

    // Empty without a machine or states.
    std::string_view currentStateName() const;
    bool IsInState(std::string_view stateName) const { return currentStateName() == stateName; }
    const ClipPlayback& playback() const { return playback_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimationWorld;
    struct Value {
        float number = 0; // floats
        int integer = 0;
        bool flag = false;  // bools and triggers
        float velocity = 0; // damping state of a float
    };

    void Step(float deltaTime);
    void EnsureBound() const;
    void EnterState(int state);
    // Index of the parameter with this id and kind (or a trigger, when `orTrigger`), or -1 after a warning.
    int Find(int id, AnimatorParameterType type, const char* operation, bool orTrigger = false) const;
    Value* ValueOf(int id, AnimatorParameterType type, const char* operation);

    Ref<AnimatorController> controller_;
    mutable const AnimatorController* boundTo_ = nullptr;
    mutable std::vector<int> hashes_;
    mutable std::vector<Value> values_;
    mutable int state_ = -1;
    ClipPlayback playback_;
    std::vector<float> blendWeights_; // kept, so blending allocates nothing once warm
};

} // namespace ember
