/*
 * Relays a call from content to the StageManager that Awake looked up among its parents.
 */
#include "game/stage/AnimationReceiver.h"

#include "ember/core/GameObject.h"
#include "game/stage/StageManager.h"

EMBER_DEFINE_TYPE(AnimationReceiver)

void AnimationReceiver::Describe(ember::TypeBuilder<AnimationReceiver>& type) {
    EMBER_FIELD(type, Runtime, stageManager);
    // NeedsAbove declares the parent that CallMethod depends on, as it uses the reference without
    // a null check.
    type.Method("CallMethod", &AnimationReceiver::CallMethod).NeedsAbove<StageManager>();
}

void AnimationReceiver::Awake() { stageManager = GetComponentInParent<StageManager>(); }

void AnimationReceiver::CallMethod() {
    stageManager->StartBossFight();
    gameObject().SetActive(false);
}
