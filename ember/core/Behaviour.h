// Behaviour: a component with an enabled switch and the engine's call-backs. Game scripts derive from it and
// override what they need; the world calls each inside a guard, in creation order. The lifecycle rules
// (Awake once when first active, Start before the first Update, OnDisable/OnDestroy on the way out) live in World.
#pragma once

#include "ember/core/Component.h"
#include "ember/core/Coroutine.h"
#include "ember/core/CoroutineHandle.h"

namespace ember {

class Collider;

class Behaviour : public Component {
    EMBER_TYPE(Behaviour, Component)
public:
    Behaviour() { isBehaviour_ = true; }
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy, and told so by OnEnable.
    bool isActiveAndEnabled() const { return enableDelivered_; }

    CoroutineHandle StartCoroutine(Coroutine routine);
    void StopCoroutine(CoroutineHandle routine);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider& other) {}
    virtual void OnParticleCollision(GameObject& other) {}
    virtual void OnGUI() {}

private:
    friend class World;
    friend class CallbackList;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableDelivered_ = false;
    bool startQueued_ = false;
    bool destroying_ = false;
    size_t slot_ = 0;            // place in the world's behaviour list
    uint8_t frameCallbacks_ = 0; // TypeInfo::FrameCallback bits of its type
};

} // namespace ember
