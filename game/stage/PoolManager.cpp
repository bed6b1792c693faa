/*
 * Builds the object pools from templates and counts set in the content. Describe declares those
 * fields and the rule each count must meet; Start then makes one pool per template, filed under a
 * component type through static calls on Poolable, so this object keeps no handle to a pool
 * afterwards.
 */
#include "game/stage/PoolManager.h"

#include "ember/core/ContentRules.h"
#include "game/bossfight/Bullet.h"
#include "game/economy/MoneyText.h"
#include "game/pools/ParticlePooled.h"
#include "game/stage/MeltText.h"
#include "game/stage/Product.h"

#include <utility>

EMBER_DEFINE_TYPE(PoolManager)

void PoolManager::Describe(ember::TypeBuilder<PoolManager>& type) {
    EMBER_FIELD(type, Editor, poolProductObject, "the template of the molten lump a melted object drops")
        .Needs<Product>();
    // A count defaults to 0, which the rule at the end of Describe refuses, so one left unset is
    // reported rather than read as an empty pool.
    EMBER_FIELD(type, Editor, productPoolCount,
                "molten lumps made at the start, and again each time the pool runs dry");
    EMBER_FIELD(type, Editor, bulletPoolObject, "the template of a boss-fight bullet").Needs<Bullet>();
    EMBER_FIELD(type, Editor, bulletPoolCount, "bullets made at the start, and again each time the pool runs dry");
    EMBER_FIELD(type, Editor, moneyTextPoolObject, "the template of the \"+$\" text a hit shows").Needs<MoneyText>();
    EMBER_FIELD(type, Editor, moneyTextPoolCount,
                "money texts made at the start, and again each time the pool runs dry");
    EMBER_FIELD(type, Editor, meltTextPoolObject, "the template of the floating \"+metal\" text over a melted object")
        .Needs<MeltText>();
    EMBER_FIELD(type, Editor, meltTextPoolCount, "melt texts made at the start, and again each time the pool runs dry");
    EMBER_FIELD(type, Editor, bulletParticlePoolObject, "the template of a bullet's hit effect")
        .Needs<ParticlePooled>();
    EMBER_FIELD(type, Editor, bulletParticlePoolCount,
                "hit effects made at the start, and again each time the pool runs dry");
    // Each count is also the growth step, and a step of 0 cannot serve a take from an empty pool; the copies are
    // all made before the first frame, so billions of them would never let it come.
    for (const auto& [field, count] : {std::pair{"productPoolCount", &PoolManager::productPoolCount},
                                       std::pair{"bulletPoolCount", &PoolManager::bulletPoolCount},
                                       std::pair{"moneyTextPoolCount", &PoolManager::moneyTextPoolCount},
                                       std::pair{"meltTextPoolCount", &PoolManager::meltTextPoolCount},
                                       std::pair{"bulletParticlePoolCount", &PoolManager::bulletParticlePoolCount}})
        ember::ContentRules::Require(type, field, "must be 1 to 1000", [member = count](const PoolManager& pools) {
            // Both ends are allowed: 1 and 1000 pass, 0 and 1001 fail. The lambda holds its own
            // copy of the member pointer, so it does not depend on the loop's list still being
            // there when the rule runs.
            return pools.*member >= 1 && pools.*member <= kMostCopies;
        });
}

// The same count goes in twice, as first size and as growth step: with 20, the pool starts with 20
// copies and a take that finds it dry adds 20 more.
void PoolManager::Start() {
    // The type argument has to name the component that the field's Needs clause in Describe asks
    // of the template, so change the two together.
    Poolable::CreatePool<Product>(poolProductObject, productPoolCount, productPoolCount);
    Poolable::CreatePool<Bullet>(bulletPoolObject, bulletPoolCount, bulletPoolCount);
    Poolable::CreatePool<MoneyText>(moneyTextPoolObject, moneyTextPoolCount, moneyTextPoolCount);
    Poolable::CreatePool<MeltText>(meltTextPoolObject, meltTextPoolCount, meltTextPoolCount);
    Poolable::CreatePool<ParticlePooled>(bulletParticlePoolObject, bulletParticlePoolCount, bulletParticlePoolCount);
}
