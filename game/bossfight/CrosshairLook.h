// CrosshairLook: tells at a glance whether the minigun would hit. While the gun has an enemy under its crosshair
// the ink takes lockedColor and the crosshair grows to lockedScale, easing there (and back) over scaleTime.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/math/Color.h"
#include "ember/ui/Image.h"
#include "game/bossfight/ShootManager.h"

#include <vector>

class CrosshairLook : public ember::Behaviour {
    EMBER_TYPE(CrosshairLook, ember::Behaviour)
protected:
    void OnEnable() override;
    void LateUpdate() override;

private:
    void Show(float value);

    ember::Ref<ShootManager> shootManager;
    std::vector<ember::Ref<ember::Image>> ink;
    ember::Color idleColor = ember::Color::white();
    ember::Color lockedColor = ember::Color::red();
    float lockedScale = 1.2f;
    float scaleTime = 0.1f;
    bool locked = false;
    float scale = 1;
};
