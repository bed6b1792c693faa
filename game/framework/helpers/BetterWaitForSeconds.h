// BetterWaitForSeconds: reusable timed-wait objects, so a wait allocates nothing while a free one exists. Two
// free lists (game clock, real time) start with four objects each; an object goes back to its list the moment
// its wait is over. Any free object serves any duration. A wait that never completes keeps its object out.
#pragma once

#include "ember/core/CustomYieldInstruction.h"

#include <memory>
#include <vector>

class BetterWaitForSeconds {
public:
    static constexpr int POOL_INITIAL_SIZE = 4;

    class WaitForSeconds final : public ember::CustomYieldInstruction {
    public:
        void Initialize(float seconds);
        bool keepWaiting() override;
        float waitUntil = 0;
    };

    class WaitForSecondsRealtime final : public ember::CustomYieldInstruction {
    public:
        void Initialize(float seconds);
        bool keepWaiting() override;
        float waitUntil = 0;
    };

    static WaitForSeconds* Wait(float seconds);
    static WaitForSecondsRealtime* WaitRealtime(float seconds);
    static void Pool(WaitForSeconds* waitObject);
    static void Pool(WaitForSecondsRealtime* waitObject);

    // The lists as the process started; never while a routine waits on one of their objects.
    static void ResetLists();

    static const std::vector<WaitForSeconds*>& waitForSecondsPool() { return State().waitForSecondsPool; }
    static const std::vector<WaitForSecondsRealtime*>& waitForSecondsRealtimePool() {
        return State().waitForSecondsRealtimePool;
    }

private:
    struct Lists {
        Lists();
        std::vector<WaitForSeconds*> waitForSecondsPool;
        std::vector<WaitForSecondsRealtime*> waitForSecondsRealtimePool;
        // Every object ever made, so those of abandoned waits are still released at exit.
        std::vector<std::unique_ptr<ember::CustomYieldInstruction>> owned;
    };
    static Lists& State();
};
