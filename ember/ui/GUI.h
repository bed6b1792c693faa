// GUI: the immediate-mode GUI that OnGUI call-backs draw with. Calls without a rectangle are laid out by the
// automatic layout, top to bottom in the current area (the whole screen, or the one BeginArea opened), as wide
// as the area when inside one, else as wide as the text; calls with a rectangle place it relative to the current
// area. Everything is recorded in this world's GuiPass (GUI space: pixels, top-left origin, y down).
#pragma once

#include "ember/math/Rect.h"

#include <string>

namespace ember {

class GuiPass;

class GUI {
public:
    static void Label(const std::string& text);
    static void Label(const Rect& rect, const std::string& text);
    // True in the pass that answers a press of this button.
    static bool Button(const std::string& text);
    static bool Button(const Rect& rect, const std::string& text);
    static void Box(const std::string& text);
    static void Box(const Rect& rect, const std::string& text);
    // The rectangle is relative to the enclosing area; layout inside starts at its top.
    static void BeginArea(const Rect& rect);
    static void EndArea();

    // The next pass's first button with this label reports a press.
    static void PressButtonNextFrame(const std::string& label);
    static const GuiPass& pass();

    static constexpr float kLabelHeight = 22.0f;
    static constexpr float kButtonHeight = 30.0f;
    // Rough advance of one character and the padding on each side, for text-wide controls.
    static constexpr float kCharWidth = 9.0f;
    static constexpr float kPadding = 8.0f;

private:
    static GuiPass& Pass();
    static Rect Layout(const std::string& text, float height);
    static bool RecordButton(const Rect& rect, const std::string& text);
};

} // namespace ember
