/*
 * Gives a pooled lump its load and paints its children in that load's colour. Awake gathers the
 * renderers once; after that SetBulletData must come before SetColor, which reads the colour from
 * the load.
 */
#include "game/stage/Product.h"

#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"

EMBER_DEFINE_TYPE(Product)

// Each child is painted in the load's colour through its renderer.
void Product::Describe(ember::TypeBuilder<Product>& type) {
    EMBER_FIELD(type, Runtime, renderers);
    type.Method("SetColor", &Product::SetColor).NeedsOnEveryChild<ember::MeshRenderer>();
}

void Product::Awake() {
    const ember::Transform& self = transform();
    renderers.resize(static_cast<size_t>(self.childCount()));
    for (int i = 0; i < self.childCount(); ++i)
        renderers[static_cast<size_t>(i)] = self.GetChild(i).GetComponent<ember::MeshRenderer>();
}

void Product::SetBulletData(std::shared_ptr<::BulletData> data) {
    // The pointer is moved, so the reset below goes through the member; a null load must not be
    // passed, as it is used at once.
    bulletData = std::move(data);
    bulletData->SetBulletData();
}

void Product::SetColor() {
    const ember::Color color = bulletData->Color();
    // Molten metal glows in its load's colour.
    for (const auto& renderer : renderers) {
        renderer->SetColor(ember::MeshRenderer::kBaseColor, color);
        renderer->SetColor(ember::MeshRenderer::kEmissionColor, color);
    }
}
