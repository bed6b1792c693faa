#include "game/stage/PoolManager.h"

#include "ember/reflect/ContentRules.h"
#include "game/bossfight/Bullet.h"
#include "game/economy/MoneyText.h"
#include "game/pools/ParticlePooled.h"
#include "game/stage/MeltText.h"
#include "game/stage/Product.h"

#include <utility>

EMBER_DEFINE_TYPE(PoolManager)

void PoolManager::Describe(ember::TypeBuilder<PoolManager>& type) {
    type.Editor("poolProductObject", &PoolManager::poolProductObject,
                "the template of the molten lump a melted object drops")
        .Needs<Product>()
        .Editor("productPoolCount", &PoolManager::productPoolCount,
                "molten lumps made at the start, and again each time the pool runs dry")
        .Editor("bulletPoolObject", &PoolManager::bulletPoolObject, "the template of a boss-fight bullet")
        .Needs<Bullet>()
        .Editor("bulletPoolCount", &PoolManager::bulletPoolCount,
                "bullets made at the start, and again each time the pool runs dry")
        .Editor("moneyTextPoolObject", &PoolManager::moneyTextPoolObject, "the template of the \"+$\" text a hit shows")
        .Needs<MoneyText>()
        .Editor("moneyTextPoolCount", &PoolManager::moneyTextPoolCount,
                "money texts made at the start, and again each time the pool runs dry")
        .Editor("meltTextPoolObject", &PoolManager::meltTextPoolObject,
                "the template of the floating \"+metal\" text over a melted object")
        .Needs<MeltText>()
        .Editor("meltTextPoolCount", &PoolManager::meltTextPoolCount,
                "melt texts made at the start, and again each time the pool runs dry")
        .Editor("bulletParticlePoolObject", &PoolManager::bulletParticlePoolObject,
                "the template of a bullet's hit effect")
        .Needs<ParticlePooled>()
        .Editor("bulletParticlePoolCount", &PoolManager::bulletParticlePoolCount,
                "hit effects made at the start, and again each time the pool runs dry");
    // Each count is also the growth step, and a step of 0 cannot serve a take from an empty pool; the copies are
    // all made before the first frame, so billions of them would never let it come.
    ember::ContentRules::Add(
        type, "every pool count is 1 to 1000", [](const PoolManager& pools, ember::RuleReport& report) {
            const std::pair<const char*, int> counts[] = {{"productPoolCount", pools.productPoolCount},
                                                          {"bulletPoolCount", pools.bulletPoolCount},
                                                          {"moneyTextPoolCount", pools.moneyTextPoolCount},
                                                          {"meltTextPoolCount", pools.meltTextPoolCount},
                                                          {"bulletParticlePoolCount", pools.bulletParticlePoolCount}};
            for (const auto& [field, count] : counts)
                if (count < 1 || count > kMostCopies) report.Fail(field, "must be 1 to 1000");
        });
}

void PoolManager::Start() {
    Poolable::CreatePool<Product>(poolProductObject, productPoolCount, productPoolCount);
    Poolable::CreatePool<Bullet>(bulletPoolObject, bulletPoolCount, bulletPoolCount);
    Poolable::CreatePool<MoneyText>(moneyTextPoolObject, moneyTextPoolCount, moneyTextPoolCount);
    Poolable::CreatePool<MeltText>(meltTextPoolObject, meltTextPoolCount, meltTextPoolCount);
    Poolable::CreatePool<ParticlePooled>(bulletParticlePoolObject, bulletParticlePoolCount, bulletParticlePoolCount);
}
