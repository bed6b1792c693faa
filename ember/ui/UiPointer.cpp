/*
 * Follows each finger from landing to lift and turns it into button presses or refusals. Run
 * records what lay under a finger when it landed, and IsPointerOverUI answers from that record, so
 * it needs Run to have seen the landing; an unknown finger counts as not over UI.
 */
#include "ember/ui/UiPointer.h"

#include "ember/core/World.h"
#include "ember/input/Input.h"

#include <algorithm>

namespace ember {

UiPointer::UiPointer() {
    World& world = World::Current();
    // It reads the input's touches from its first frame on.
    world.Service<Input>();
    world.AddSystem(FrameSystemId::UiPointer, *this);
}

UiPointer::~UiPointer() {
    if (World* world = World::CurrentOrNull()) world->RemoveSystem(*this);
}

bool UiPointer::IsPointerOverUI(int fingerId) {
    UiPointer* pointer = World::Current().FindService<UiPointer>();
    const Contact* contact = pointer ? pointer->Find(fingerId) : nullptr;
    return contact && contact->overUI;
}

// The pointer is good only until contacts_ next changes, since adding or erasing can move the
// entries.
UiPointer::Contact* UiPointer::Find(int fingerId) {
    for (Contact& c : contacts_)
        if (c.fingerId == fingerId) return &c;
    return nullptr;
}

void UiPointer::Run(FramePhase) {
    const std::vector<Touch>& touches = Input::touches();
    // Fingers gone since the last frame are forgotten; an ended touch is kept for its own frame.
    std::erase_if(contacts_, [&](const Contact& c) {
        return std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == c.fingerId; });
    });
    for (const Touch& t : touches) {
        if (t.phase == TouchPhase::Began) {
            Button* shown = Button::ShownAt(t.position);
            // The pressable button and the shown one are kept apart: a visible button that cannot
            // be pressed still counts as UI and can refuse on lift.
            Contact landed{t.fingerId, Button::PressableAt(t.position), shown, shown != nullptr};
            if (Contact* known = Find(t.fingerId))
                *known = landed;
            else
                contacts_.push_back(landed);
            continue;
        }
        if (t.phase != TouchPhase::Ended) continue;
        const Contact* contact = Find(t.fingerId);
        Button* target = contact ? contact->target.Get() : nullptr;
        Button* shown = contact ? contact->shown.Get() : nullptr;
        // A press needs the finger to lift over the button it landed on, so sliding off cancels
        // it. A refusal needs a landing with no pressable target; a button that stops being
        // pressable during the hold gets neither call.
        if (target && Button::PressableAt(t.position) == target)
            target->Press();
        else if (!target && shown && Button::ShownAt(t.position) == shown)
            shown->Refuse();
    }
}

} // namespace ember
