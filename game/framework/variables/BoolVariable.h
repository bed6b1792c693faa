// BoolVariable: a flag shared by the components that read it through BoolReference (see SharedVariable).
#pragma once

#include "game/framework/variables/SharedVariable.h"

class BoolVariable : public SharedVariable<bool> {
    EMBER_TYPE(BoolVariable, SharedVariable<bool>)
};
