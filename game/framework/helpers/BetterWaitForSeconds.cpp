/*
 * Wait and WaitRealtime take an object from their own free list, or make one when it is empty, and
 * stamp it with an absolute end time. The holder polls keepWaiting, and the first poll at or past
 * that time puts the object back on its list. The owned vector keeps ownership throughout; the
 * free lists hold plain pointers to its objects.
 */
#include "game/framework/helpers/BetterWaitForSeconds.h"

#include "ember/core/ProcessState.h"
#include "ember/core/Time.h"

#include <string>

namespace {
// A fresh object goes into owned only; it joins the free list when its wait ends, so the list
// grows with the number of waits running at once.
template <class W, class List, class Owned> W* Take(List& list, Owned& owned) {
    if (!list.empty()) {
        W* w = list.back();
        list.pop_back();
        return w;
    }
    auto fresh = std::make_unique<W>();
    W* w = fresh.get();
    owned.push_back(std::move(fresh));
    return w;
}

const bool registered = ember::ProcessState::Register(
    {"wait lists", &BetterWaitForSeconds::ResetLists, [] {
         return std::to_string(BetterWaitForSeconds::waitForSecondsPool().size()) + " + " +
                std::to_string(BetterWaitForSeconds::waitForSecondsRealtimePool().size()) + " free";
     }});
} // namespace

BetterWaitForSeconds::Lists::Lists() {
    waitForSecondsPool.reserve(POOL_INITIAL_SIZE);
    waitForSecondsRealtimePool.reserve(POOL_INITIAL_SIZE);
    for (int i = 0; i < POOL_INITIAL_SIZE; ++i) {
        auto w = std::make_unique<WaitForSeconds>();
        waitForSecondsPool.push_back(w.get());
        owned.push_back(std::move(w));
        auto r = std::make_unique<WaitForSecondsRealtime>();
        waitForSecondsRealtimePool.push_back(r.get());
        owned.push_back(std::move(r));
    }
}

BetterWaitForSeconds::Lists& BetterWaitForSeconds::State() {
    static Lists lists;
    return lists;
}

// Assigning the new set destroys the old objects, so pointers from earlier waits die here. Moving
// the vectors does not move the new objects, so the new free lists stay valid.
void BetterWaitForSeconds::ResetLists() { State() = Lists(); }

BetterWaitForSeconds::WaitForSeconds* BetterWaitForSeconds::Wait(float seconds) {
    Lists& s = State();
    WaitForSeconds* w = Take<WaitForSeconds>(s.waitForSecondsPool, s.owned);
    w->Initialize(seconds);
    return w;
}

BetterWaitForSeconds::WaitForSecondsRealtime* BetterWaitForSeconds::WaitRealtime(float seconds) {
    Lists& s = State();
    WaitForSecondsRealtime* w = Take<WaitForSecondsRealtime>(s.waitForSecondsRealtimePool, s.owned);
    w->Initialize(seconds);
    return w;
}

void BetterWaitForSeconds::Pool(WaitForSeconds* waitObject) { State().waitForSecondsPool.push_back(waitObject); }

void BetterWaitForSeconds::Pool(WaitForSecondsRealtime* waitObject) {
    State().waitForSecondsRealtimePool.push_back(waitObject);
}

// Wait(2.5) at time 10 stores 12.5, and a poll at exactly 12.5 ends the wait.
void BetterWaitForSeconds::WaitForSeconds::Initialize(float seconds) { waitUntil = ember::Time::time() + seconds; }

// After false the holder must drop the pointer: the next Wait may restamp the object, and another
// poll would list it twice.
bool BetterWaitForSeconds::WaitForSeconds::keepWaiting() {
    if (ember::Time::time() < waitUntil) return true;
    Pool(this);
    return false;
}

void BetterWaitForSeconds::WaitForSecondsRealtime::Initialize(float seconds) {
    waitUntil = ember::Time::realtimeSinceStartup() + seconds;
}

bool BetterWaitForSeconds::WaitForSecondsRealtime::keepWaiting() {
    if (ember::Time::realtimeSinceStartup() < waitUntil) return true;
    Pool(this);
    return false;
}
