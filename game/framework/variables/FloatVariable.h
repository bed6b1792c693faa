// FloatVariable: a float shared by the components that read it through FloatReference (see SharedVariable).
#pragma once

#include "game/framework/variables/SharedVariable.h"

class FloatVariable : public SharedVariable<float> {
    EMBER_TYPE(FloatVariable, SharedVariable<float>)
};
