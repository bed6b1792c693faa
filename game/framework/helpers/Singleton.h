// Singleton<T>: the scene-wide access point of a manager. Nothing registers on creation: the first access
// searches the loaded scene and caches what it finds; a later access searches again only once the cached
// manager has been destroyed (a deactivated one is still returned). A missing manager reads as a null Ref,
// which fails with NullReferenceError where the caller uses it. A manager may stand on a base (Base) that others
// reach it by, through that base's own Singleton, without knowing the manager.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/Objects.h"
#include "ember/core/Ref.h"

#include <mutex>

template <class T, class Base = ember::Behaviour> class Singleton : public Base {
public:
    static ember::Ref<T> Instance() {
        std::lock_guard<std::mutex> guard(_lock);
        if (_instance == nullptr) _instance = ember::FindObjectOfType<T>();
        return _instance;
    }

private:
    static inline std::mutex _lock;
    static inline ember::Ref<T> _instance;
};
