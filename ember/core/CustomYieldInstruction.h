// CustomYieldInstruction: a wait condition of the game's own. A routine that awaits one is resumed once
// keepWaiting() returns false; the engine polls it once per frame and never again afterwards.
#pragma once

namespace ember {

class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

} // namespace ember
