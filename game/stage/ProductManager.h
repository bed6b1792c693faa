// ProductManager: the machine's product store: the loads collected since the last hand-over, in the order they
// were collected. The hand-over to the minigun's belt empties it.
#pragma once

#include "ember/core/Behaviour.h"
#include "game/bossfight/BulletData.h"

#include <memory>
#include <vector>

class ProductManager : public ember::Behaviour {
    EMBER_TYPE(ProductManager, ember::Behaviour)
public:
    void AddBulletData(std::shared_ptr<BulletData> data) { bulletDataList.push_back(std::move(data)); }
    void FillBullets();
    const std::vector<std::shared_ptr<BulletData>>& BulletDataList() const { return bulletDataList; }

private:
    std::vector<std::shared_ptr<BulletData>> bulletDataList;
};
