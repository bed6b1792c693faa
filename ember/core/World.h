// World: the running scene. Owns the scene objects (in creation order), the data assets and the modules'
// per-world services, and runs the frame:
//   1 time advances  2 fixed steps (FixedUpdate, physics, triggers)  3 input  4 Start, then Update
//   5 routines  6 tweens  7 animation  8 LateUpdate  9 particles  10 pending destroys
//   11 cameras, drawing, OnGUI  12 end-of-frame routines  13 particle collisions delivered
// One world is current at a time; the engine's free functions (Instantiate, Destroy...) act on it.
#pragma once

#include "ember/core/Behaviour.h"
#include "ember/core/CallbackList.h"
#include "ember/core/Coroutine.h"
#include "ember/core/CoroutineHandle.h"
#include "ember/core/FrameOrder.h"
#include "ember/core/FramePhase.h"
#include "ember/core/FrameSystem.h"
#include "ember/core/GameObject.h"
#include "ember/core/Ref.h"
#include "ember/core/Transform.h"
#include "ember/core/WorldService.h"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ember {

class Collider;

class World {
public:
    // A world normally starts the clocks afresh; a scratch world beside a running one (checking content) keeps them.
    enum class Clocks { Restart, Keep };
    explicit World(Clocks clocks = Clocks::Restart);
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static World* CurrentOrNull() { return current_; }

    // One whole frame of `frameSeconds` of real time (the fixed frame time when headless).
    void Step(double frameSeconds);
    // From now on the world builds, places and draws objects but calls none of their call-backs and is never
    // stepped: a level as an editor shows it, with every field as its content wrote it.
    void Freeze() { frozen_ = true; }
    bool InFrame() const { return inFrame_; }

    // Scene objects.
    GameObject& CreateGameObject(std::string name);
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    void Destroy(Object& object);
    void DestroyImmediate(Object& object);
    // Every scene object at once, with their call-backs (a scene being replaced or the world ending).
    void ClearScene();
    std::vector<GameObject*> RootObjects() const;
    template <class F> void ForEachObject(F&& f) const {
        for (const auto& go : objects_)
            if (go) f(*go);
    }
    template <class T> T* FindObjectOfType(bool includeInactive = false) const {
        for (const auto& go : objects_) {
            if (!go || (!includeInactive && !go->activeInHierarchy())) continue;
            if (T* found = go->GetComponent<T>()) return found;
        }
        return nullptr;
    }
    template <class T> std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> found;
        for (const auto& go : objects_)
            if (go && (includeInactive || go->activeInHierarchy())) go->GetComponents(found);
        return found;
    }

    // While constructing (content loading, cloning), objects get no call-backs; the end of the outermost
    // construction delivers Awake/OnEnable in creation order, also to components it added to older objects.
    void BeginConstruction() { ++constructionDepth_; }
    void EndConstruction();

    // Data assets live as long as the world, across scene loads.
    template <class T> T& CreateAsset(std::string name) {
        auto asset = std::make_unique<T>();
        asset->SetName(std::move(name));
        T& ref = *asset;
        assets_.push_back(std::move(asset));
        return ref;
    }
    Object& AddAsset(std::unique_ptr<Object> asset);

    // Module hooks.
    // Runs `system` at the row of the frame order (FrameOrder.h) that `id` names; one system may take several ids.
    void AddSystem(FrameSystemId id, FrameSystem& system);
    void RemoveSystem(FrameSystem& system);
    template <class S> S& Service() {
        const size_t slot = ServiceSlot<S>();
        if (slot >= services_.size()) services_.resize(slot + 1);
        if (!services_[slot]) services_[slot] = std::make_unique<S>();
        return static_cast<S&>(*services_[slot]);
    }
    template <class S> S* FindService() const {
        const size_t slot = ServiceSlot<S>();
        return slot < services_.size() ? static_cast<S*>(services_[slot].get()) : nullptr;
    }

    // Call-backs that other modules deliver, each guarded like the frame's own.
    void SendTriggerEnter(GameObject& target, Collider& other);
    void SendParticleCollision(GameObject& target, GameObject& other);

    // Runs f; an escaping exception is logged with kind Exception, naming the component and call-back.
    template <class F> void Guard(const Object& where, const char* callback, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            LogCallbackException(e, where, callback);
        } catch (...) {
            LogCallbackException(std::runtime_error("unknown exception"), where, callback);
        }
    }

    // Routines (see Coroutine.h).
    CoroutineHandle StartRoutine(Behaviour& owner, Coroutine routine);
    void StopRoutine(CoroutineHandle handle);
    void StopRoutines(const Behaviour& owner);
    size_t RoutineCount() const;

    // Lifecycle bookkeeping called by GameObject, Transform and Behaviour.
    void OnComponentAttached(Component& component);
    void RefreshActivation(GameObject& root);
    void RefreshBehaviour(Behaviour& behaviour);

private:
    struct RoutineEntry {
        Coroutine::Handle handle;
        Behaviour* owner = nullptr;
        uint64_t id = 0;
        bool stopRequested = false;
        bool resuming = false; // its frame is on the stack: a stop only marks it
    };

    void RunFixedSteps();
    void RunStartAndUpdate();
    void RunLateUpdate();
    void RunGUI();
    // Sets whether OnEnable has been delivered, and with it the behaviour's place in the call-back lists.
    void SetEnableDelivered(Behaviour& behaviour, bool delivered);
    void RunRoutines(bool endOfFrame);
    bool WaitOver(const RoutineWait& wait) const;
    void Resume(size_t index);
    void StopEntry(RoutineEntry& routine);
    void CompactRoutines();
    void RunSystems(FramePhase phase);
    void ProcessDestroys();
    void DestroyGameObjectNow(GameObject& go);
    void CollectTree(GameObject& go);
    void DestroyComponentNow(Component& component);
    void ForgetBehaviour(Behaviour& behaviour);
    void CompactLists();
    void UpdateActiveFlags(GameObject& go, bool parentActive);
    void DeliverLifecycle(GameObject& go);
    void LogCallbackException(const std::exception& e, const Object& where, const char* callback);

    static inline World* current_ = nullptr;
    World* previous_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Behaviour*> behaviours_;
    // Per call-back, so a pass walks only the behaviours that have it.
    CallbackList fixedUpdates_, updates_, lateUpdates_, guis_;
    std::vector<Behaviour*> startQueue_;
    std::vector<Ref<Object>> pendingDestroys_;
    std::vector<std::unique_ptr<Object>> assets_;
    std::vector<RoutineEntry> routines_;
    struct SystemEntry {
        size_t rank;
        FramePhase phase;
        FrameSystem* system;
    };
    // In frame order; the one whose turn it is, while a phase runs, so that an addition keeps the turn.
    std::vector<SystemEntry> systems_;
    static constexpr size_t kNoTurn = ~size_t{0};
    size_t systemTurn_ = kNoTurn;
    // Services by a number each type draws on its first lookup: queries in hot loops find theirs by index.
    static size_t NextServiceSlot();
    template <class S> static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    std::vector<std::unique_ptr<WorldService>> services_;
    std::vector<GameObject*> constructed_;
    std::vector<Ref<Behaviour>> addedToOlder_; // attached in a construction to objects made before it
    // Kept buffers, so a warm frame allocates nothing. A destroy inside a destroy's call-backs works on the tail
    // past its caller's part and trims it off again.
    std::vector<size_t> dueRoutines_;
    std::vector<GameObject*> destroyTree_;
    std::vector<Ref<Behaviour>> destroyBehaviours_;
    std::vector<Ref<GameObject>> deliveryChildren_;

    double fixedAccumulator_ = 0;
    uint64_t nextRoutineId_ = 1;
    int resumeDepth_ = 0;
    bool routinePass_ = false;
    int constructionDepth_ = 0;
    bool inFrame_ = false;
    bool clearing_ = false;
    bool listsDirty_ = false;
    bool frozen_ = false;

    friend class GameObject;
};

} // namespace ember
