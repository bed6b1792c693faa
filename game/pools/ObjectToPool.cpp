#include "game/pools/ObjectToPool.h"

EMBER_DEFINE_TYPE(Orvane::Game::ObjectToPool)

namespace Orvane::Game {

// The idle copies are made at run time, never authored.
void ObjectToPool::Describe(ember::TypeBuilder<ObjectToPool>& type) {
    type.Editor("name", &ObjectToPool::name)
        .Editor("objectToPool", &ObjectToPool::objectToPool)
        .Editor("poolCount", &ObjectToPool::poolCount)
        .Editor("expandAmount", &ObjectToPool::expandAmount);
}

} // namespace Orvane::Game
