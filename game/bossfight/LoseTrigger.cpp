/*
 * Turns the first entry of a collider tagged Enemy into a lost level, setting its flag before the
 * call so that later entries do nothing.
 */
#include "game/bossfight/LoseTrigger.h"

#include "ember/core/GameObject.h"
#include "ember/physics/Collider.h"
#include "game/flow/StageControl.h"

EMBER_DEFINE_TYPE(LoseTrigger)

void LoseTrigger::Describe(ember::TypeBuilder<LoseTrigger>& type) {
    EMBER_FIELD(type, Runtime, lose);
    type.NeedsInScene<StageControl>();
}

void LoseTrigger::OnTriggerEnter(ember::Collider& other) {
    if (lose || !other.gameObject().CompareTag("Enemy")) return;
    lose = true;
    StageControl::Instance()->LoseLevelEnemy();
}
