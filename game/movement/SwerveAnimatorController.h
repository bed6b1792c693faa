// SwerveAnimatorController: switches the runner's animation to running when a level starts and back to idle
// when it is won, lost or left.
#pragma once

#include "ember/anim/Animator.h"
#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"

class SwerveAnimatorController : public ember::Behaviour {
    EMBER_TYPE(SwerveAnimatorController, ember::Behaviour)
public:
    static inline const int RunHash = ember::Animator::StringToHash("Run");
    static inline const int IdleHash = ember::Animator::StringToHash("Idle");

    void SetRun();
    void SetIdle();

protected:
    void Awake() override;
    void Start() override;

private:
    ember::Ref<ember::Animator> animator;
};
