/*
 * Runs wired calls with a null object, then the run-time listeners.
 */
#include "ember/core/ResponseList.h"

namespace ember {

void ResponseList::Invoke() {
    for (const ResponseCall& call : calls_) call.Invoke(nullptr);
    listeners_.Invoke();
}

} // namespace ember
