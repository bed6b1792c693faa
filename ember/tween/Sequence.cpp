/*
 * Forwards both calls to the tween pool; they differ just in the flag that picks the member's
 * start time.
 */
#include "ember/tween/Sequence.h"

#include "ember/tween/TweenWorld.h"

namespace ember {

Sequence& Sequence::Append(Tween member) {
    TweenWorld::Current().AddToSequence(tween_, member, false);
    return *this;
}

Sequence& Sequence::Join(Tween member) {
    TweenWorld::Current().AddToSequence(tween_, member, true);
    return *this;
}

} // namespace ember
