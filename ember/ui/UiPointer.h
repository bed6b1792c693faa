// UiPointer: turns touches into UI button presses, once per frame at the input phase, right after Input has
// worked out the touches and before any Update sees them. A touch presses the button it landed on when it ends
// still over that same button; a cancel, or a lift anywhere else, presses nothing. One that ends so on a greyed-out
// button, with none beneath it to take it, is refused by that button. A touch that landed on a shown button is over
// the UI for as long as it lasts, lift frame included, so gameplay can leave it alone.
// Created by the first button enabled in the world.
#pragma once

#include "ember/core/FrameSystem.h"
#include "ember/core/Ref.h"
#include "ember/core/WorldService.h"
#include "ember/ui/Button.h"

#include <vector>

namespace ember {

class UiPointer final : public WorldService, public FrameSystem {
public:
    UiPointer();
    ~UiPointer() override;

    // Whether this frame's touch with the finger id landed on the UI; false for an unknown finger.
    static bool IsPointerOverUI(int fingerId);

    void Run(FramePhase phase) override;

private:
    struct Contact {
        int fingerId = 0;
        Ref<Button> target;
        Ref<Button> shown; // the top one on show, which refuses the tap when it does not take it
        bool overUI = false;
    };
    Contact* Find(int fingerId);

    std::vector<Contact> contacts_;
};

} // namespace ember
