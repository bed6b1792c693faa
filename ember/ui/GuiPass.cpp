/*
 * Keeps one frame's immediate-mode record: drawn commands, a stack of layout areas and the presses
 * to answer. The calls that lay out, record, take presses or open and close areas first go through
 * BeginIfNewFrame, so whichever comes first in a frame resets the state and the rest add to it.
 * The bottom area is the whole screen and is never popped, so there is a current area once a pass
 * has begun.
 */
#include "ember/ui/GuiPass.h"

#include "ember/camera/Screen.h"
#include "ember/core/Time.h"
#include "ember/core/World.h"

#include <algorithm>
#include <stdexcept>

namespace ember {

GuiPass::GuiPass() { World::Current().AddSystem(FrameSystemId::GuiPass, *this); }

GuiPass::~GuiPass() {
    if (World* world = World::CurrentOrNull()) world->RemoveSystem(*this);
}

void GuiPass::Run(FramePhase) { BeginIfNewFrame(); }

// The begun flag covers the very first pass, when the stored frame number could already equal the
// current one. A press queued during frame 5 becomes active in frame 6.
void GuiPass::BeginIfNewFrame() {
    if (begun_ && frame_ == Time::frameCount()) return;
    begun_ = true;
    frame_ = Time::frameCount();
    commands_.clear();
    areas_.clear();
    areas_.push_back(
        {Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), 0.0f});
    activePresses_.swap(pendingPresses_);
    // After the swap this holds the presses the last pass left unanswered; clearing drops them, so
    // a press lives for one pass only.
    pendingPresses_.clear();
}

Rect GuiPass::NextLayoutRect(float width, float height) {
    BeginIfNewFrame();
    Area& area = CurrentArea();
    // Inside an area controls take its width; on the bare screen they are as wide as asked.
    const float controlWidth = areas_.size() > 1 ? area.rect.width : std::min(width, area.rect.width);
    const Rect rect(area.rect.x, area.rect.y + area.cursor, controlWidth, height);
    // A 22-high label in a fresh area moves the cursor to 26, where the next control starts.
    area.cursor += height + kSpacing;
    return rect;
}

Rect GuiPass::AreaRect(const Rect& local) {
    BeginIfNewFrame();
    const Rect& area = CurrentArea().rect;
    return {area.x + local.x, area.y + local.y, local.width, local.height};
}

void GuiPass::Record(GuiCommand::Kind kind, const Rect& rect, std::string text, bool pressed) {
    BeginIfNewFrame();
    commands_.push_back({kind, rect, std::move(text), pressed});
}

bool GuiPass::TakePress(const std::string& label) {
    BeginIfNewFrame();
    const auto it = std::find(activePresses_.begin(), activePresses_.end(), label);
    if (it == activePresses_.end()) return false;
    // Only one entry goes, so a label pressed twice answers two calls.
    activePresses_.erase(it);
    return true;
}

void GuiPass::PushArea(const Rect& rect) {
    BeginIfNewFrame();
    areas_.push_back({rect, 0.0f});
}

void GuiPass::PopArea() {
    BeginIfNewFrame();
    if (areas_.size() <= 1) throw std::logic_error("GUI.EndArea without a matching BeginArea");
    areas_.pop_back();
}

} // namespace ember
