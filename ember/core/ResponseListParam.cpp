/*
 * Hands one object to each wired call, then to the run-time listeners.
 */
#include "ember/core/ResponseListParam.h"

#include "ember/core/GameObject.h"

namespace ember {

void ResponseListParam::Invoke(GameObject* param) {
    for (const ResponseCall& call : calls_) call.Invoke(param);
    listeners_.Invoke(param);
}

} // namespace ember
