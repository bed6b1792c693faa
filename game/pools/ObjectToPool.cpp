#include "game/pools/ObjectToPool.h"

EMBER_DEFINE_TYPE(Orvane::Game::ObjectToPool)

namespace Orvane::Game {

// The idle copies are made at run time, never authored.
void ObjectToPool::Describe(ember::TypeBuilder<ObjectToPool>& type) {
    type.Editor("name", &ObjectToPool::name, "the pool's name; a copy handed out carries it as its object name")
        .Editor("objectToPool", &ObjectToPool::objectToPool, "the template every copy is made from")
        .Editor("poolCount", &ObjectToPool::poolCount, "copies made at the start (0 to 1000)")
        .Editor("expandAmount", &ObjectToPool::expandAmount,
                "copies added when a take finds the pool empty (1 to 1000)");
}

} // namespace Orvane::Game
