#include "game/stage/MeltText.h"

#include "ember/math/FloatText.h"

EMBER_DEFINE_TYPE(MeltText)

void MeltText::Describe(ember::TypeBuilder<MeltText>& type) {
    EMBER_FIELD(type, Editor, text, "the text that shows the metal melted, as \"+12\"");
    EMBER_FIELD(type, Runtime, animation);
    type.Method("SetText", &MeltText::SetText);
    type.Method("OnAnimationEnd", &MeltText::OnAnimationEnd).NeedsBeside<ember::Animation>();
}

void MeltText::Awake() { animation = GetComponent<ember::Animation>(); }

void MeltText::SetText(float value) {
    text->SetText("+" + ember::FloatText(value));
    animation->Play();
}

void MeltText::OnAnimationEnd() { ReturnToPool(); }
