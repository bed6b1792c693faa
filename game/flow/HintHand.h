// HintHand: a tutorial's hand, showing the drag that its hint teaches: it lands at `from`, slides to `to` over
// dragTime, rests there for restTime and starts over, moving its own layout rectangle. Once the player has dragged
// a finger along at least dragDistance (in its canvas's reference units) once the level has started, the gesture is
// learnt: onLearnt runs (a level wires it to put its hint away) and the hand hides. A dragDistance of 0 never
// counts drags: the hint goes when something else puts it away (the aim hint waits for a landed shot).
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Coroutine.h"
#include "ember/core/Ref.h"
#include "ember/core/ResponseList.h"
#include "ember/math/Vector2.h"
#include "ember/ui/Canvas.h"
#include "ember/ui/RectTransform.h"

class HintHand : public ember::Behaviour {
    EMBER_TYPE(HintHand, ember::Behaviour)
protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    ember::Coroutine CO_ShowDrag();

    ember::Vector2 from;
    ember::Vector2 to;
    float dragTime = 1;
    float restTime = 0.5f;
    float dragDistance = 150;
    ember::ResponseList onLearnt;
    float dragged = 0;
    ember::Ref<ember::RectTransform> rect;
    ember::Ref<ember::Canvas> canvas;
};
