/*
 * Normalizing treats a push of 0.00001 or less as none, which avoids dividing by zero.
 */
#include "game/movement/StickMagnitude.h"

float StickMagnitude(ember::Vector2 direction, bool normalize) {
    if (normalize)
        direction = direction.magnitude() > 0.00001f ? direction / direction.magnitude() : ember::Vector2::zero();
    return direction.magnitude();
}
