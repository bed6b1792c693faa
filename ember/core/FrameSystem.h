// FrameSystem: an engine module's work at one or more frame phases, registered with the World.
#pragma once

#include "ember/core/FramePhase.h"

namespace ember {

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Run(FramePhase phase) = 0;
};

} // namespace ember
