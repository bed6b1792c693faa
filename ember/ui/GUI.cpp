/*
 * Turns each control call into a placed rectangle and a command recorded in the current world's
 * GuiPass. Placement comes first, from Layout, which advances the area's cursor, or from AreaRect,
 * which leaves it alone. Buttons also ask the pass for a waiting press, and areas change what
 * later placements are relative to.
 */
#include "ember/ui/GUI.h"

#include "ember/core/World.h"
#include "ember/ui/GuiPass.h"

namespace ember {

GuiPass& GUI::Pass() { return World::Current().Service<GuiPass>(); }

const GuiPass& GUI::pass() { return Pass(); }

Rect GUI::Layout(const std::string& text, float height) {
    // The text "OK" asks for 2 * 9 + 2 * 8 = 34 pixels.
    const float textWidth = static_cast<float>(text.size()) * kCharWidth + 2.0f * kPadding;
    return Pass().NextLayoutRect(textWidth, height);
}

bool GUI::RecordButton(const Rect& rect, const std::string& text) {
    GuiPass& pass = Pass();
    // Taking a press uses it up, so the one answer is kept for both the command and the caller.
    const bool pressed = pass.TakePress(text);
    pass.Record(GuiCommand::Kind::Button, rect, text, pressed);
    return pressed;
}

void GUI::Label(const std::string& text) { Pass().Record(GuiCommand::Kind::Label, Layout(text, kLabelHeight), text); }

void GUI::Label(const Rect& rect, const std::string& text) {
    Pass().Record(GuiCommand::Kind::Label, Pass().AreaRect(rect), text);
}

bool GUI::Button(const std::string& text) { return RecordButton(Layout(text, kButtonHeight), text); }

bool GUI::Button(const Rect& rect, const std::string& text) { return RecordButton(Pass().AreaRect(rect), text); }

void GUI::Box(const std::string& text) { Pass().Record(GuiCommand::Kind::Box, Layout(text, kButtonHeight), text); }

void GUI::Box(const Rect& rect, const std::string& text) {
    Pass().Record(GuiCommand::Kind::Box, Pass().AreaRect(rect), text);
}

void GUI::BeginArea(const Rect& rect) {
    GuiPass& pass = Pass();
    // Placed while the enclosing area is still current: an area at 5,5 inside one at 10,20 lands
    // at 15,25.
    const Rect placed = pass.AreaRect(rect);
    pass.Record(GuiCommand::Kind::BeginArea, placed, {});
    pass.PushArea(placed);
}

void GUI::EndArea() {
    GuiPass& pass = Pass();
    // Popping first means an unmatched EndArea throws before a command is recorded.
    pass.PopArea();
    pass.Record(GuiCommand::Kind::EndArea, {}, {});
}

void GUI::PressButtonNextFrame(const std::string& label) { Pass().PressButtonNextFrame(label); }

} // namespace ember
