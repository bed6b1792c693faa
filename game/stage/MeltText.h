// MeltText: the floating "+metal" over a melted object. Taken from its pool, it plays its clip; the clip's end
// event gives it back.
#pragma once

#include "ember/anim/Animation.h"
#include "ember/core/Ref.h"
#include "ember/ui/Text.h"
#include "game/pools/Poolable.h"

class MeltText : public Poolable {
    EMBER_TYPE(MeltText, Poolable)
public:
    void SetText(float value);

protected:
    void Awake() override;

private:
    void OnAnimationEnd();

    ember::Ref<ember::Text> text;
    ember::Ref<ember::Animation> animation;
};
