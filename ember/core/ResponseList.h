// ResponseList: the editor-wired calls that run when something happens (an event raised, a button pressed),
// in wired order, followed by the call-backs that code added at run time. Authored as a list of
// {"target": ref, "component": "Type", "method": "Name", "argument": value}; resolved when content loads.
#pragma once

#include "ember/core/ResponseCall.h"
#include "ember/reflect/FieldTraits.h"
#include "ember/reflect/RuntimeListeners.h"

#include <functional>
#include <vector>

namespace ember {

class ResponseList {
public:
    void Invoke();

    // Returns the id that RemoveListener takes.
    int AddListener(std::function<void()> listener) { return listeners_.Add(std::move(listener)); }
    void RemoveListener(int id) { listeners_.Remove(id); }
    void RemoveAllListeners() { listeners_.Clear(); }
    size_t listenerCount() const { return listeners_.Count(); }

    const std::vector<ResponseCall>& calls() const { return calls_; }
    void SetCalls(std::vector<ResponseCall> calls) { calls_ = std::move(calls); }

private:
    std::vector<ResponseCall> calls_;
    RuntimeListeners<> listeners_;
};

template <> struct FieldTraits<ResponseList> : detail::ResponseCallsTraits<ResponseList, false> {
    static std::string Name() { return "ResponseList"; }
};

} // namespace ember
