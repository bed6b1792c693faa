#include "game/pools/ObjectToPool.h"

EMBER_DEFINE_TYPE(Orvane::Game::ObjectToPool)

namespace Orvane::Game {

// The idle copies are made at run time, never authored.
void ObjectToPool::Describe(ember::TypeBuilder<ObjectToPool>& type) {
    EMBER_FIELD(type, Editor, name, "the pool's name; a copy handed out carries it as its object name");
    EMBER_FIELD(type, Editor, objectToPool, "the template every copy is made from");
    EMBER_FIELD(type, Editor, poolCount, "copies made at the start (0 to 1000)");
    EMBER_FIELD(type, Editor, expandAmount, "copies added when a take finds the pool empty (1 to 1000)");
}

} // namespace Orvane::Game
