#include "game/economy/MoneyText.h"

#include "ember/math/FloatText.h"

EMBER_DEFINE_TYPE(MoneyText)

void MoneyText::Describe(ember::TypeBuilder<MoneyText>& type) {
    type.Editor("text", &MoneyText::text, "the text that shows the amount earned, as \"+$12\"")
        .Runtime("animation", &MoneyText::animation)
        .Method("SetText", &MoneyText::SetText)
        .Method("OnAnimationEnd", &MoneyText::OnAnimationEnd)
        .NeedsBeside<ember::Animation>();
}

void MoneyText::Awake() { animation = GetComponent<ember::Animation>(); }

void MoneyText::SetText(float value) {
    text->SetText("+$" + ember::FloatText(value));
    animation->Play();
}

void MoneyText::OnAnimationEnd() { ReturnToPool(); }
