// RoutineWait: what a suspended routine waits for, as the scheduler reads it.
#pragma once

#include <cstdint>

namespace ember {

class CustomYieldInstruction;

struct RoutineWait {
    enum class Kind { Running, NextFrame, EndOfFrame, Seconds, SecondsRealtime, Custom };
    Kind kind = Kind::Running;
    double until = 0;                         // clock reading for the timed kinds
    CustomYieldInstruction* custom = nullptr; // for Custom
    uint64_t sinceFrame = 0;                  // frame in which the wait began
};

} // namespace ember
