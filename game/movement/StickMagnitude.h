// StickMagnitude: how far the stick is pushed: its length, or 1 for any push (0 for none) when normalized. The
// machine's speed and its movement animation read the same push.
#pragma once

#include "ember/math/Vector2.h"

float StickMagnitude(ember::Vector2 direction, bool normalize);
