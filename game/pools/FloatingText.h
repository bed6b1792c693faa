// FloatingText<Named>: the floating "+amount" that MoneyText and MeltText show over what earned it, each from a
// pool of its own. Taken from its pool, it shows Named::kPrefix and the amount and plays its clip; the clip's end
// event gives it back.
#pragma once

#include "ember/anim/Animation.h"
#include "ember/core/Ref.h"
#include "ember/math/FloatText.h"
#include "ember/ui/Text.h"
#include "game/pools/Poolable.h"

#include <string>

template <class Named> class FloatingText : public Poolable {
public:
    void SetText(float value) {
        text->SetText(Named::kPrefix + ember::FloatText(value));
        animation->Play();
    }

protected:
    void Awake() override { animation = GetComponent<ember::Animation>(); }

    // `shows` tells the designer what the text reads.
    static void DescribeFields(ember::TypeBuilder<Named>& type, std::string shows) {
        type.Editor("text", static_cast<ember::Ref<ember::Text> Named::*>(&FloatingText::text), std::move(shows))
            .Runtime("animation", static_cast<ember::Ref<ember::Animation> Named::*>(&FloatingText::animation))
            .Method("SetText", static_cast<void (Named::*)(float)>(&FloatingText::SetText))
            .Method("OnAnimationEnd", static_cast<void (Named::*)()>(&FloatingText::OnAnimationEnd))
            .template NeedsBeside<ember::Animation>();
    }

private:
    void OnAnimationEnd() { ReturnToPool(); }

    ember::Ref<ember::Text> text;
    ember::Ref<ember::Animation> animation;
};
