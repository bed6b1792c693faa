// ResponseListParam: a response list whose calls receive one scene object: the object handed to Invoke goes,
// unchanged, to every wired method that takes an object and has no fixed argument, and to every run-time
// call-back. Authored like ResponseList.
#pragma once

#include "ember/core/ResponseCall.h"
#include "ember/reflect/FieldTraits.h"
#include "ember/reflect/RuntimeListeners.h"

#include <functional>
#include <vector>

namespace ember {

class GameObject;

class ResponseListParam {
public:
    void Invoke(GameObject* param);

    // Returns the id that RemoveListener takes.
    int AddListener(std::function<void(GameObject*)> listener) { return listeners_.Add(std::move(listener)); }
    void RemoveListener(int id) { listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t listenerCount() const { return listeners_.Count(); }

    const std::vector<ResponseCall>& calls() const { return calls_; }
    void SetCalls(std::vector<ResponseCall> calls) { calls_ = std::move(calls); }

private:
    std::vector<ResponseCall> calls_;
    RuntimeListeners<GameObject*> listeners_;
};

template <> struct FieldTraits<ResponseListParam> : detail::ResponseCallsTraits<ResponseListParam, true> {
    static std::string Name() { return "ResponseListParam"; }
};

} // namespace ember
