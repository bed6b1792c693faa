/*
 * Switches the active flag of its own object, with both methods registered by name; Toggle depends
 * on the flag's value when called.
 */
#include "game/flow/ActiveSwitch.h"

#include "ember/core/GameObject.h"

EMBER_DEFINE_TYPE(ActiveSwitch)

void ActiveSwitch::Describe(ember::TypeBuilder<ActiveSwitch>& type) {
    type.Method("SetActive", &ActiveSwitch::SetActive).Method("Toggle", &ActiveSwitch::Toggle);
}

void ActiveSwitch::SetActive(bool value) { gameObject().SetActive(value); }

void ActiveSwitch::Toggle() { gameObject().SetActive(!gameObject().activeSelf()); }
