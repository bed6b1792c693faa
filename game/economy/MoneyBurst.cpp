/*
 * Plays a two-step animation of notes: they scatter from this object's place, then fly to the
 * target and vanish. The first step is one sequence whose completion starts the second, so no note
 * leaves for the target before the spread is over. The same images are switched on and off again
 * for each burst.
 */
#include "game/economy/MoneyBurst.h"

#include "ember/core/GameObject.h"
#include "ember/core/Random.h"
#include "ember/tween/Tweens.h"
#include "game/framework/helpers/TransformExtensions.h"

EMBER_DEFINE_TYPE(MoneyBurst)

void MoneyBurst::Describe(ember::TypeBuilder<MoneyBurst>& type) {
    EMBER_FIELD(type, Editor, moneyImagesArray, "the notes that fly out and on to the wallet");
    EMBER_FIELD(type, Editor, target, "where on the screen the notes fly to (the wallet)");
    EMBER_FIELD(type, Editor, firstBurstDuration, "seconds the notes take to spread out");
    EMBER_FIELD(type, Editor, firstBurstAmount, "canvas units the notes spread out to at most");
    EMBER_FIELD(type, Editor, deliverToTargetDuration, "seconds the notes then take to reach the target");
    // Burst is overloaded, so the cast picks the version without a position for calls made by
    // name.
    type.Method("Burst", static_cast<void (MoneyBurst::*)()>(&MoneyBurst::Burst)).NeedsBeside<ember::RectTransform>();
}

void MoneyBurst::Burst(ember::Vector2 position) {
    // Moves the whole burst first, since the notes spread from an origin relative to it.
    ember::Ref<ember::RectTransform>(GetComponent<ember::RectTransform>())->SetAnchoredPosition(position);
    Burst();
}

void MoneyBurst::Burst() {
    ember::Sequence spread = ember::Tweens::NewSequence();
    for (const ember::Ref<ember::RectTransform>& image : moneyImagesArray) {
        image->gameObject().SetActive(true);
        TransformExtensions::ResetLocalTransform(image->transform());
        // The layout rectangle holds a UI element's place, so its local zero is the anchored origin.
        image->SetAnchoredPosition(ember::Vector2::zero());
        // A random point at most 1 from the centre, scaled by firstBurstAmount: (0.6, -0.8) with
        // 200 gives (120, -160), exactly 200 units out.
        const ember::Vector2 point = ember::Random::insideUnitCircle();
        // Joined tweens run side by side, so the spread lasts firstBurstDuration however many
        // notes there are.
        spread.Join(ember::Tweens::AnchorPos(*image, point * firstBurstAmount, firstBurstDuration)
                        .SetEase(ember::Ease::OutQuint));
    }
    // Tied to the burst, so a destroyed burst never delivers.
    spread.SetTarget(*this).OnComplete([this] { DeliverToTarget(); });
}

void MoneyBurst::DeliverToTarget() {
    for (const ember::Ref<ember::RectTransform>& image : moneyImagesArray) {
        // Read when delivery begins, so a target that moves later is not followed.
        const ember::Vector2 destination = target->pivotScreenPosition();
        // Each note has its own tween and hides itself on arrival. The callback holds its own copy
        // of the reference because it runs long after the loop has ended.
        ember::Tweens::ScreenMove(*image, destination, deliverToTargetDuration)
            .SetEase(ember::Ease::InOutQuart)
            .OnComplete([coin = image] { coin->gameObject().SetActive(false); });
    }
}
