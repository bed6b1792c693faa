#include "game/economy/MoneyText.h"

#include "ember/math/FloatText.h"

EMBER_DEFINE_TYPE(MoneyText)

void MoneyText::Describe(ember::TypeBuilder<MoneyText>& type) {
    EMBER_FIELD(type, Editor, text, "the text that shows the amount earned, as \"+$12\"");
    EMBER_FIELD(type, Runtime, animation);
    type.Method("SetText", &MoneyText::SetText);
    type.Method("OnAnimationEnd", &MoneyText::OnAnimationEnd).NeedsBeside<ember::Animation>();
}

void MoneyText::Awake() { animation = GetComponent<ember::Animation>(); }

void MoneyText::SetText(float value) {
    text->SetText("+$" + ember::FloatText(value));
    animation->Play();
}

void MoneyText::OnAnimationEnd() { ReturnToPool(); }
