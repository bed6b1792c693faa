/*
 * Loops a sliding hand while measuring the player's own dragging. Enabling clears the measured
 * distance and starts the coroutine that repeats the slide; Update adds up finger movement once
 * the level has left Idle, and when the sum reaches dragDistance the hand hides and onLearnt runs.
 * The two halves share no progress: the drag counts wherever the hand happens to be in its loop.
 */
#include "game/flow/HintHand.h"

#include "ember/core/ContentRules.h"
#include "ember/core/GameObject.h"
#include "ember/input/Input.h"
#include "ember/tween/Tweens.h"
#include "game/flow/GameManager.h"
#include "game/framework/helpers/BetterWaitForSeconds.h"

EMBER_DEFINE_TYPE(HintHand)

void HintHand::Describe(ember::TypeBuilder<HintHand>& type) {
    EMBER_FIELD(type, Editor, from, "where the hand lands, in its canvas's units from its anchor");
    EMBER_FIELD(type, Editor, to, "where the hand slides to, in its canvas's units from its anchor");
    EMBER_FIELD(type, Editor, dragTime, "seconds the hand takes to slide from from to to");
    EMBER_FIELD(type, Editor, restTime, "seconds the hand rests at to before it starts over");
    EMBER_FIELD(type, Editor, dragDistance,
                "canvas units the player must drag once for the hint to count as learnt (0: never by dragging)");
    EMBER_FIELD(type, Editor, onLearnt, "calls made once the player has done the drag; the hand then hides");
    EMBER_FIELD(type, Runtime, dragged);
    EMBER_FIELD(type, Runtime, rect);
    EMBER_FIELD(type, Runtime, canvas);
    type.NeedsBeside<ember::RectTransform>().NeedsAbove<ember::Canvas>();
    ember::ContentRules::Add(type, [](const HintHand& hand, ember::RuleReport& report) {
        // Written as a negated comparison so that a value that is not a number fails too.
        if (!(hand.dragTime > 0)) report.Fail("dragTime", "must be above 0");
        if (!(hand.restTime >= 0)) report.Fail("restTime", "must be 0 or more");
        if (!(hand.dragDistance >= 0)) report.Fail("dragDistance", "must be 0 or more");
    });
}

void HintHand::Awake() {
    rect = GetComponent<ember::RectTransform>();
    canvas = GetComponentInParent<ember::Canvas>();
}

void HintHand::OnEnable() {
    dragged = 0;
    StartCoroutine(CO_ShowDrag());
}

// The slide must not go on moving the rectangle after the hand is hidden, nor compete with the one
// started at the next enabling.
void HintHand::OnDisable() { ember::Tweens::Kill(*rect); }

void HintHand::Update() {
    // Before the level starts a drag moves nothing, so it teaches nothing.
    if (const auto game = Orvane::Core::GameManager::Instance();
        game && game->GameState() == Orvane::Core::GameState::Idle) {
        dragged = 0;
        return;
    }
    for (const ember::Touch& touch : ember::Input::touches()) {
        // A finger that lands starts a new drag.
        if (touch.phase == ember::TouchPhase::Began) dragged = 0;
        // Touch movement is divided by the canvas scale to give canvas units: 300 pixels at a
        // scale of 2 count as 150. Path length is summed, so dragging back and forth counts as
        // well.
        if (touch.phase == ember::TouchPhase::Moved) dragged += touch.deltaPosition.magnitude() / canvas->scaleFactor();
    }
    if (dragDistance <= 0 || dragged < dragDistance) return;
    // Hidden before the calls run, so a response that shows the hand again is not undone here.
    gameObject().SetActive(false);
    onLearnt.Invoke();
}

ember::Coroutine HintHand::CO_ShowDrag() {
    for (;;) {
        rect->SetAnchoredPosition(from);
        ember::Tweens::AnchorPos(*rect, to, dragTime).SetEase(ember::Ease::InOutQuad);
        // Covers the slide and the rest together: 1 second plus 0.5 restarts the loop every 1.5
        // seconds.
        co_await BetterWaitForSeconds::Wait(dragTime + restTime);
    }
}
