/*
 * Feeds the world, the random generator and clock, and then each preference entry into one
 * StateHash, and returns its value.
 */
#include "ember/replay/GameState.h"

#include "ember/core/StateHash.h"
#include "ember/prefs/Prefs.h"

namespace ember {

uint64_t GameState::Hash(const World& world) {
    StateHash hash;
    hash.AddWorld(world);
    hash.AddRandomAndClock();
    for (const PrefsEntry& e : Prefs::Entries()) {
        hash.Add(e.key);
        // All three value fields go in, whichever the kind.
        hash.Add(static_cast<uint64_t>(e.kind));
        hash.Add(static_cast<uint64_t>(static_cast<int64_t>(e.intValue)));
        hash.AddFloat(e.floatValue);
        hash.Add(e.stringValue);
    }
    return hash.value();
}

} // namespace ember
