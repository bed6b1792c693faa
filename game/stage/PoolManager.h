// PoolManager: creates the game's five typed pools once, before its first frame; each count is both the
// initial size and the growth step.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"

class PoolManager : public ember::Behaviour {
    EMBER_TYPE(PoolManager, ember::Behaviour)
protected:
    void Start() override;

private:
    static constexpr int kMostCopies = 1000;

    ember::Ref<ember::GameObject> poolProductObject;
    int productPoolCount = 0;
    ember::Ref<ember::GameObject> bulletPoolObject;
    int bulletPoolCount = 0;
    ember::Ref<ember::GameObject> moneyTextPoolObject;
    int moneyTextPoolCount = 0;
    ember::Ref<ember::GameObject> meltTextPoolObject;
    int meltTextPoolCount = 0;
    ember::Ref<ember::GameObject> bulletParticlePoolObject;
    int bulletParticlePoolCount = 0;
};
