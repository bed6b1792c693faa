// Product: the molten lump a melted object drops, carrying that object's load onto the machine. Pooled by type;
// it is given a load and painted in the load's colour each time it is taken. Only its own renderers' colour
// overrides change, gathered once when it is created, so painting allocates nothing and shares no material.
#pragma once

#include "ember/core/Ref.h"
#include "ember/render/MeshRenderer.h"
#include "game/bossfight/BulletData.h"
#include "game/pools/Poolable.h"

#include <memory>
#include <vector>

class Product : public Poolable {
    EMBER_TYPE(Product, Poolable)
public:
    const std::shared_ptr<::BulletData>& BulletData() const { return bulletData; }
    // The load starts full whenever a product takes it.
    void SetBulletData(std::shared_ptr<::BulletData> data);
    void SetColor();

protected:
    void Awake() override;

private:
    std::shared_ptr<::BulletData> bulletData;
    std::vector<ember::Ref<ember::MeshRenderer>> renderers;
};
