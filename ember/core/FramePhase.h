// FramePhase: the points of the frame at which engine modules run their systems (see World::Step for the order).
#pragma once

namespace ember {

enum class FramePhase {
    FixedStep,          // after each round of FixedUpdate: physics step, then trigger call-backs
    Input,              // before Start/Update: touches and pointer
    Tweens,             // after routines
    Animation,          // after tweens: state machines, clips, animation events
    Particles,          // after LateUpdate: simulation, collisions recorded
    Render,             // after pending destroys: cameras resolve
    GUI,                // before OnGUI: the GUI pass begins
    EndOfFrameDelivery, // after end-of-frame routines: recorded particle collisions are delivered
};

} // namespace ember
