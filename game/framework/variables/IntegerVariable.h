// IntegerVariable: a whole number shared by the components that read it through IntegerReference (see SharedVariable).
#pragma once

#include "game/framework/variables/SharedVariable.h"

class IntegerVariable : public SharedVariable<int> {
    EMBER_TYPE(IntegerVariable, SharedVariable<int>)
};
