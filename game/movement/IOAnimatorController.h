// IOAnimatorController: feeds the machine's movement animation every frame while Playing: "input", how far the
// stick is pushed, and "steer", on which side of the heading it points (damped over 0.2 s). Outside Playing
// the parameters keep their last values.
#pragma once

#include "ember/anim/Animator.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/ui/Joystick.h"

class IOAnimatorController : public ember::Behaviour {
    EMBER_TYPE(IOAnimatorController, ember::Behaviour)
public:
    void SetNormalizedInput() { normalizeJoystickInput = true; }

    static inline const int InputHash = ember::Animator::StringToHash("input");
    static inline const int SteerHash = ember::Animator::StringToHash("steer");

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void MovementAnimation();

    ember::Ref<ember::Joystick> joystick;
    ember::Ref<ember::Animator> animator;
    bool normalizeJoystickInput = false;
};
