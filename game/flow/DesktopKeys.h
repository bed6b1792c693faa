// DesktopKeys: the keyboard shortcuts a desktop player expects. Escape pauses: the game clock stops and the
// settings menu opens (when the scene has one); a second Escape closes it and the clock runs on, as does closing
// the menu with its own button. Ctrl+Q quits. R plays the level that just ended again, won or lost; a won level
// is played again without taking the saved progress back.
#pragma once

#include "ember/core/Behaviour.h"

namespace Orvane::Core {

class DesktopKeys : public ember::Behaviour {
    EMBER_TYPE(DesktopKeys, ember::Behaviour)
public:
    bool Paused() const { return paused; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void TogglePause();
    void Resume();
    void Restart();
    void OnWon();
    void OnLost();
    void OnNextLevel();

    bool paused = false;
    float scaleBeforePause = 1;
    bool ended = false;
    int wonLevel = 0; // the level just won, 0 after a loss
};

} // namespace Orvane::Core
