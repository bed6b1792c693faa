// FrameOrder: every engine system of the frame, in the order it runs. A row gives the system's phase (where in
// World::Step it runs) and, by its place in the table, its turn within the phase; why one system goes before another
// of its phase is written beside it. A new system is a new row: nothing depends on which one a world used first.
#pragma once

#include "ember/core/FramePhase.h"

#include <cstddef>
#include <iterator>

namespace ember {

enum class FrameSystemId {
    Physics,
    Input,
    UiPointer,
    Tweens,
    Animation,
    ParticleSimulation,
    Cameras,
    GuiPass,
    ParticleDelivery,
    SoundMix,
};

struct FrameOrderRow {
    FrameSystemId system;
    FramePhase phase;
};

inline constexpr FrameOrderRow kFrameOrder[] = {
    {FrameSystemId::Physics, FramePhase::FixedStep},   // the step, then trigger call-backs
    {FrameSystemId::Input, FramePhase::Input},         // this frame's touches, pointer and keys from the source
    {FrameSystemId::UiPointer, FramePhase::Input},     // which of this frame's touches landed on the UI: after Input
    {FrameSystemId::Tweens, FramePhase::Tweens},       // every running tween, and its call-backs
    {FrameSystemId::Animation, FramePhase::Animation}, // state machines, clips and their events
    {FrameSystemId::ParticleSimulation, FramePhase::Particles},        // moves particles, records their collisions
    {FrameSystemId::Cameras, FramePhase::Render},                      // the brain shows the highest priority
    {FrameSystemId::GuiPass, FramePhase::GUI},                         // a fresh pass for OnGUI to record
    {FrameSystemId::ParticleDelivery, FramePhase::EndOfFrameDelivery}, // the recorded collisions, to both objects
    {FrameSystemId::SoundMix, FramePhase::EndOfFrameDelivery}, // a recording's mixer catches up: after every play
};

// A system's turn: its row in the table.
constexpr size_t FrameRank(FrameSystemId system) {
    for (size_t i = 0; i < std::size(kFrameOrder); ++i)
        if (kFrameOrder[i].system == system) return i;
    return std::size(kFrameOrder);
}

constexpr FramePhase FramePhaseOf(FrameSystemId system) { return kFrameOrder[FrameRank(system)].phase; }

namespace detail {
// Every system has exactly one row, and the rows go in the order of the phases.
constexpr bool FrameOrderIsWhole() {
    for (size_t i = 0; i < std::size(kFrameOrder); ++i) {
        if (static_cast<size_t>(kFrameOrder[i].system) >= std::size(kFrameOrder)) return false;
        if (FrameRank(kFrameOrder[i].system) != i) return false;
        if (i > 0 && kFrameOrder[i].phase < kFrameOrder[i - 1].phase) return false;
    }
    return static_cast<size_t>(FrameSystemId::SoundMix) + 1 == std::size(kFrameOrder);
}
static_assert(FrameOrderIsWhole(), "each FrameSystemId needs one row of kFrameOrder, in phase order");
} // namespace detail

} // namespace ember
