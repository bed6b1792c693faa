// MoneyBurst: coins spring out from the burst element in a random spread, then fly one by one to the target
// and hide on arrival. A UI element's world position is its pivot on the screen, so the flight is a screen move.
// A burst started while another runs is not guarded against: both act on the same coins.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Ref.h"
#include "ember/math/Vector2.h"
#include "ember/ui/RectTransform.h"

#include <vector>

class MoneyBurst : public ember::Behaviour {
    EMBER_TYPE(MoneyBurst, ember::Behaviour)
public:
    void Burst();
    // Moves the burst element to `position` (anchored) first.
    void Burst(ember::Vector2 position);

private:
    void DeliverToTarget();

    std::vector<ember::Ref<ember::RectTransform>> moneyImagesArray;
    ember::Ref<ember::RectTransform> target;
    float firstBurstDuration = 0;
    float firstBurstAmount = 0;
    float deliverToTargetDuration = 0;
};
