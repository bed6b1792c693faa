// FogMode: how fog thickens with distance. The numbers are the ones content and the renderer use.
#pragma once

#include "ember/reflect/EnumNames.h"

namespace ember {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

} // namespace ember

EMBER_ENUM_NAMES(ember::FogMode, {"Linear", ember::FogMode::Linear}, {"Exponential", ember::FogMode::Exponential},
                 {"ExponentialSquared", ember::FogMode::ExponentialSquared});
