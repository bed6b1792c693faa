// GuiPass: the per-world record of the immediate-mode GUI. Each frame's pass starts afresh before the OnGUI
// call-backs and keeps what they drew until the next pass, for the window to draw and for tests to read.
// Presses come from outside (the window's clicks, or a test) and are answered by the next pass: the first
// button drawn with the pressed label returns true, once.
#pragma once

#include "ember/core/FrameSystem.h"
#include "ember/core/WorldService.h"
#include "ember/ui/GuiCommand.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ember {

class GuiPass : public WorldService, public FrameSystem {
public:
    GuiPass();
    ~GuiPass() override;

    void Run(FramePhase phase) override;

    const std::vector<GuiCommand>& commands() const { return commands_; }
    void PressButtonNextFrame(std::string label) { pendingPresses_.push_back(std::move(label)); }

    // Layout, for GUI: the next free rectangle of the given height in the current area (top to bottom).
    Rect NextLayoutRect(float width, float height);
    // An explicit rectangle, relative to the current area.
    Rect AreaRect(const Rect& local);
    void Record(GuiCommand::Kind kind, const Rect& rect, std::string text, bool pressed = false);
    // Takes a pending press of the label, if any.
    bool TakePress(const std::string& label);
    void PushArea(const Rect& rect);
    // Throws std::logic_error when no area is open.
    void PopArea();

    static constexpr float kSpacing = 4.0f;

private:
    struct Area {
        Rect rect;
        float cursor = 0.0f;
    };
    // A pass begins at most once per frame, whichever comes first: the frame's render phase or a GUI call.
    void BeginIfNewFrame();
    Area& CurrentArea() { return areas_.back(); }

    std::vector<GuiCommand> commands_;
    std::vector<Area> areas_;
    std::vector<std::string> pendingPresses_;
    std::vector<std::string> activePresses_;
    uint64_t frame_ = 0;
    bool begun_ = false;
};

} // namespace ember
