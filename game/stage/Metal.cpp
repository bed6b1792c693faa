#include "game/stage/Metal.h"

#include "ember/core/ContentRules.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"

EMBER_DEFINE_TYPE(Metal)

void Metal::Describe(ember::TypeBuilder<Metal>& type) {
    // A child without a mesh would only fail once its turn to melt came, in the middle of play, and a metal
    // without any would have nothing to melt from the first frame of fire.
    EMBER_FIELD(type, Runtime, currentRenderer);
    type.NeedsOnEveryChild<ember::MeshRenderer>();
    ember::ContentRules::Add(type, [](const Metal& metal, ember::RuleReport& report) {
        if (metal.transform().childCount() == 0)
            report.Fail("children", "a metal needs at least one child with a MeshRenderer");
    });
}

void Metal::Start() {
    Meltable::Start();
    const ember::Transform& self = transform();
    for (int i = 0; i < self.childCount(); ++i)
        renderers.emplace_back(self.GetChild(i).GetComponent<ember::MeshRenderer>());
    if (renderers.empty()) return;
    currentRenderer = renderers.front();
    renderers.pop_front();
}

void Metal::TakeDamage() {
    Meltable::TakeDamage();
    MeltMetal();
}

void Metal::MeltMetal() {
    ember::MeshRenderer& current = *currentRenderer;
    const int n = transform().childCount();
    const int q = static_cast<int>(renderers.size());
    const int k = n - 1 - q;
    const float p =
        (1.0f - currentHealth / maxHealth - static_cast<float>(k) / static_cast<float>(n)) * static_cast<float>(n);
    const float weight = ember::Mathf::Clamp(ember::Mathf::Clamp01(p) * 100.0f, 0.0f, 100.0f);
    current.SetBlendShapeWeight(0, weight);
    if (weight < 100.0f) return;
    current.gameObject().SetActive(false);
    if (renderers.empty()) return;
    currentRenderer = renderers.front();
    renderers.pop_front();
    currentRenderer->gameObject().SetActive(true);
}
