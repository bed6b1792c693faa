/*
 * Listens for NextLevelCreated from Awake on, not from being enabled, so the handler can still
 * switch the joystick's object back on after it was hidden. The stick is reset once its object is
 * active.
 */
#include "game/movement/ReOpenJoystick.h"

#include "ember/core/GameObject.h"
#include "game/framework/events/EventManager.h"

EMBER_DEFINE_TYPE(ReOpenJoystick)

void ReOpenJoystick::Describe(ember::TypeBuilder<ReOpenJoystick>& type) {
    EMBER_FIELD(type, Runtime, joystick);
    type.Method("EnableObject", &ReOpenJoystick::EnableObject).NeedsBeside<ember::Joystick>();
}

// Subscribed for good: the handler is dropped with this object, never before.
void ReOpenJoystick::Awake() {
    Orvane::Core::EventManager::NextLevelCreated.Subscribe(this, &ReOpenJoystick::EnableObject);
    joystick = GetComponent<ember::Joystick>();
}

void ReOpenJoystick::EnableObject() {
    gameObject().SetActive(true);
    joystick->ResetJoystick();
}
