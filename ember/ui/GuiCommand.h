// GuiCommand: one element the immediate-mode GUI pass recorded this frame, in call order. Rectangles are in GUI
// space: screen pixels with the origin at the top-left and y down, the way immediate-mode toolkits lay out.
#pragma once

#include "ember/math/Rect.h"

#include <string>

namespace ember {

struct GuiCommand {
    enum class Kind { Label, Button, Box, BeginArea, EndArea };

    Kind kind = Kind::Label;
    Rect rect;
    std::string text;
    // Buttons only: the press this frame's call returned.
    bool pressed = false;
};

} // namespace ember
