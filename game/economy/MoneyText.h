// MoneyText: the floating "+$amount" over a hit enemy. Taken from its pool, it plays its clip; the clip's end
// event gives it back.
#pragma once

#include "ember/anim/Animation.h"
#include "ember/core/Ref.h"
#include "ember/ui/Text.h"
#include "game/pools/Poolable.h"

class MoneyText : public Poolable {
    EMBER_TYPE(MoneyText, Poolable)
public:
    void SetText(float value);

protected:
    void Awake() override;

private:
    void OnAnimationEnd();

    ember::Ref<ember::Text> text;
    ember::Ref<ember::Animation> animation;
};
