// ObjectToPool: one named pool: its template, the copies made up front and the growth step, and the idle copies
// in the order they will be handed out.
#pragma once

#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/reflect/TypeMacros.h"

#include <deque>
#include <string>

namespace Orvane::Game {

struct ObjectToPool {
    EMBER_RECORD(ObjectToPool)

    std::string name;
    ember::Ref<ember::GameObject> objectToPool;
    int poolCount = 0;
    int expandAmount = 0;
    std::deque<ember::Ref<ember::GameObject>> pooledObjects;
};

} // namespace Orvane::Game
