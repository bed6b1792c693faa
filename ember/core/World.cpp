/*
 * Owns the scene's objects and the assets, and runs the frame: clocks, fixed steps, systems,
 * behaviour call-backs, routines and destroys, in the order set by Step. A behaviour's life goes
 * through RefreshBehaviour, which compares what it should be with what it was told and sends
 * Awake, OnEnable or OnDisable; Start waits in a queue for the next frame pass. Call-backs may
 * create or destroy almost anything, so loops go by index and hold Refs across them. During a
 * frame, destroyed entries become null in the world's lists, and the gaps are closed when the
 * frame has ended.
 */
#include "ember/core/World.h"

#include "ember/core/ApplicationError.h"
#include "ember/core/Assert.h"
#include "ember/core/Debug.h"
#include "ember/core/ProcessState.h"
#include "ember/core/SceneManager.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"

#include <algorithm>
#include <unordered_map>

namespace ember {

namespace {
// A frame-time float sum drifts; the tolerance keeps 0.02 s steps from slipping a frame late.
constexpr double kFixedEpsilon = 1e-9;
// A float span such as 0.1f reads a hair above its decimal value: without slack the wait ends a frame late.
constexpr double kWaitEpsilon = 1e-5;

Behaviour* AsBehaviour(Component* c) { return c->isBehaviour() ? static_cast<Behaviour*>(c) : nullptr; }

const bool registered = ProcessState::Register(
    {"world", nullptr, [] { return std::string(World::CurrentOrNull() ? "one running" : "none"); }});
} // namespace

// Worlds stack: each remembers the one that was current and restores it when destroyed, so they
// must end in the reverse order of their creation.
World::World(Clocks clocks) : previous_(current_) {
    current_ = this;
    if (clocks == Clocks::Restart) Time::Reset();
}

// The counter is shared by all worlds and never goes back, so a slot number means the same in each
// of them.
size_t World::NextServiceSlot() {
    static size_t next = 0;
    return next++;
}

World::~World() {
    // The scene goes first, while services and assets still exist, since OnDestroy may use them.
    // For the same reason this world stays the current one until the last line.
    ClearScene();
    services_.clear();
    assets_.clear();
    for (RoutineEntry& r : routines_)
        if (r.handle) r.handle.destroy();
    current_ = previous_;
}

World& World::Current() {
    if (!current_) throw ApplicationError("no world is running");
    return *current_;
}

// ---- frame ----------------------------------------------------------------------------------------------

void World::Step(double frameSeconds) {
    // While this is set CompactLists does nothing, so slots stay valid for every pass of the
    // frame.
    inFrame_ = true;
    ++Time::frameCount_;
    Time::unscaledDeltaTime_ = frameSeconds;
    // The cap comes after the scaling: a 0.5 s frame at scale 1 advances game time by 1/3 s, while
    // the unscaled and real clocks take the full 0.5 s.
    Time::deltaTime_ = std::min(frameSeconds * Time::timeScale_, Time::maximumDeltaTime_);
    Time::time_ += Time::deltaTime_;
    Time::unscaledTime_ += frameSeconds;
    Time::realtime_ += frameSeconds;

    RunFixedSteps();
    RunSystems(FramePhase::Input);
    RunStartAndUpdate();
    RunRoutines(false);
    RunSystems(FramePhase::Tweens);
    RunSystems(FramePhase::Animation);
    RunLateUpdate();
    RunSystems(FramePhase::Particles);
    // Objects destroyed by the updates are gone before anything is drawn. A Destroy asked for in a
    // later phase waits for this point in the next frame.
    ProcessDestroys();
    RunSystems(FramePhase::Render);
    RunSystems(FramePhase::GUI);
    RunGUI();
    RunRoutines(true);
    RunSystems(FramePhase::EndOfFrameDelivery);
    // Must be cleared before CompactLists, which would otherwise return without doing anything.
    inFrame_ = false;
    CompactLists();
    AfterStructuralChange();
    // Comes last, when no pass is under way and the lists have no gaps, because it may replace the
    // whole scene.
    SceneManager::LoadPendingScene();
}

void World::RunFixedSteps() {
    // Kept aside because the loop puts the fixed step into deltaTime_; it is restored at the end
    // for Update.
    const double frameDelta = Time::deltaTime_;
    fixedAccumulator_ += frameDelta;
    // With a 0.02 s step, a frame of 0.05 s runs two steps and leaves 0.01 s for the next frame.
    for (int steps = 0; fixedAccumulator_ + kFixedEpsilon >= Time::fixedDeltaTime_; ++steps) {
        // Reached only with more time still owed after the last permitted step. The debt is
        // dropped, or slow frames would each make the next one slower.
        if (steps == Time::kMaxFixedStepsPerFrame) {
            fixedAccumulator_ = 0;
            break;
        }
        fixedAccumulator_ -= Time::fixedDeltaTime_;
        Time::fixedTime_ += Time::fixedDeltaTime_;
        Time::deltaTime_ = Time::fixedDeltaTime_;
        Time::inFixedStep_ = true;
        fixedUpdates_.ForEach(behaviours_.size(), [this](Behaviour& b) {
            // Fixed steps come before Start in a frame, so a new behaviour gets its first
            // FixedUpdate in a frame after the one that started it.
            if (b.started_) Guard(b, "FixedUpdate", [&b] { b.FixedUpdate(); });
        });
        RunSystems(FramePhase::FixedStep);
        Time::inFixedStep_ = false;
    }
    Time::deltaTime_ = frameDelta;
}

void World::RunStartAndUpdate() {
    // Start runs for everything queued so far, including what a Start creates; Update then covers only the
    // behaviours that exist now, so a component created during Update starts next frame. Those still disabled
    // move to the front and wait; the queue keeps its buffer.
    size_t waiting = 0;
    // The size is read on each turn, so behaviours queued by a Start are reached in the same loop.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Behaviour* b = startQueue_[i];
        // ForgetBehaviour empties the slot of a behaviour destroyed while it waited.
        if (!b) continue;
        if (b->started_) {
            b->startQueued_ = false;
            continue;
        }
        if (!b->enableDelivered_) {
            // waiting never passes i, so no unread entry is overwritten. With A and C disabled and
            // B enabled, A, B, C becomes A, C, and the resize below cuts off the rest.
            startQueue_[waiting++] = b;
            continue;
        }
        // Flags and slot are settled before the call, so a Start that throws is not run again and
        // one that destroys its own object leaves no pointer in the queue.
        b->started_ = true;
        b->startQueued_ = false;
        startQueue_[i] = nullptr;
        Guard(*b, "Start", [b] { b->Start(); });
    }
    startQueue_.resize(waiting);

    updates_.ForEach(behaviours_.size(), [this](Behaviour& b) {
        if (b.started_) Guard(b, "Update", [&b] { b.Update(); });
    });
}

void World::RunLateUpdate() {
    lateUpdates_.ForEach(behaviours_.size(), [this](Behaviour& b) {
        if (b.started_) Guard(b, "LateUpdate", [&b] { b.LateUpdate(); });
    });
}

void World::RunGUI() {
    guis_.ForEach(behaviours_.size(), [this](Behaviour& b) {
        if (b.started_) Guard(b, "OnGUI", [&b] { b.OnGUI(); });
    });
}

// The flag and the call-back lists change together: a behaviour is in a list exactly while it
// counts as enabled and its type has that call-back.
void World::SetEnableDelivered(Behaviour& b, bool delivered) {
    b.enableDelivered_ = delivered;
    const std::pair<uint8_t, CallbackList*> lists[] = {{TypeInfo::kUpdate, &updates_},
                                                       {TypeInfo::kFixedUpdate, &fixedUpdates_},
                                                       {TypeInfo::kLateUpdate, &lateUpdates_},
                                                       {TypeInfo::kOnGUI, &guis_}};
    for (const auto& [callback, list] : lists) {
        if ((b.frameCallbacks_ & callback) == 0) continue;
        if (delivered)
            list->Insert(b);
        else
            list->Erase(b);
    }
}

void World::RunSystems(FramePhase phase) {
    // The turn is a member so that AddSystem can move it when a system adds another from inside
    // Run.
    for (systemTurn_ = 0; systemTurn_ < systems_.size(); ++systemTurn_) {
        const SystemEntry& entry = systems_[systemTurn_];
        // entry must not be used after Run, since a system added there can move the vector.
        if (entry.phase == phase && entry.system) entry.system->Run(phase);
    }
    systemTurn_ = kNoTurn;
}

void World::AddSystem(FrameSystemId id, FrameSystem& system) {
    const size_t rank = FrameRank(id);
    // Entries stay sorted by rank, and equal ranks keep the order they were added in. If index 2
    // is running and the new one goes in at 1 or 2, the running one moves to 3, and so does the
    // turn; otherwise it would run twice.
    const auto at = std::upper_bound(systems_.begin(), systems_.end(), rank,
                                     [](size_t r, const SystemEntry& entry) { return r < entry.rank; });
    // One added before the running one waits for the next frame; one after it still runs in this pass.
    if (systemTurn_ != kNoTurn && static_cast<size_t>(at - systems_.begin()) <= systemTurn_) ++systemTurn_;
    systems_.insert(at, {rank, FramePhaseOf(id), &system});
}

void World::RemoveSystem(FrameSystem& system) {
    // Only emptied during a frame, since erasing would shift the entries under RunSystems. A later
    // removal outside a frame sweeps the empty ones out.
    for (SystemEntry& entry : systems_)
        if (entry.system == &system) entry.system = nullptr;
    if (!inFrame_) std::erase_if(systems_, [](const SystemEntry& entry) { return entry.system == nullptr; });
}

// ---- routines -------------------------------------------------------------------------------------------

CoroutineHandle World::StartRoutine(Behaviour& owner, Coroutine routine) {
    if (!owner.gameObject().activeInHierarchy()) {
        Debug::LogError("A routine cannot start on " + owner.gameObject().name() + ": the object is inactive", &owner);
        return {};
    }
    RoutineEntry entry;
    // From here the world owns the coroutine's frame and must destroy it.
    entry.handle = routine.Release();
    entry.owner = &owner;
    entry.id = nextRoutineId_++;
    if (!entry.handle) return {};
    routines_.push_back(entry);
    const CoroutineHandle handle{entry.id};
    // Runs the routine up to its first wait before returning. The handle may thus name a routine
    // that has already ended, and stopping it then does nothing.
    Resume(routines_.size() - 1);
    return handle;
}

void World::Resume(size_t index) {
    // Entries keep their places while a routine runs (compaction waits), so the index holds even when the
    // routine starts others and the vector moves.
    Coroutine::Handle h = routines_[index].handle;
    // The routine may destroy its owner, so the owner is held by Ref for the error report.
    const Ref<Behaviour> owner(routines_[index].owner);
    // Tells StopEntry that this coroutine is running: its frame must not be destroyed until it
    // suspends, so a stop is only noted and carried out below.
    routines_[index].resuming = true;
    ++resumeDepth_;
    // Cleared so that the wait just finished cannot be taken for the next one.
    h.promise().wait = {};
    h.resume();
    --resumeDepth_;
    // Fetched again by index, as routines started meanwhile may have moved the vector.
    RoutineEntry& entry = routines_[index];
    entry.resuming = false;
    if (h.promise().exception) {
        auto log = [&](const std::exception& e) {
            // The routine may have destroyed its own object before it threw.
            if (const Behaviour* b = owner.Get())
                LogCallbackException(e, *b, "routine");
            else
                Debug::LogException(e, "routine");
        };
        try {
            std::rethrow_exception(h.promise().exception);
        } catch (const std::exception& e) {
            log(e);
        } catch (...) {
            log(std::runtime_error("unknown exception"));
        }
        entry.stopRequested = true;
    }
    if (h.done()) entry.stopRequested = true;
    // The empty handle marks the entry as dead; it keeps its place until CompactRoutines may
    // remove it.
    if (entry.stopRequested) {
        h.destroy();
        entry.handle = {};
    } else {
        // Stamped with the current frame so that WaitOver can demand a later one.
        h.promise().wait.sinceFrame = Time::frameCount_;
    }
}

// Apart from the end-of-frame kind, each wait lasts until at least the next frame, even one of 0
// seconds. Seconds follows game time, which stops at time scale 0; SecondsRealtime does not.
bool World::WaitOver(const RoutineWait& wait) const {
    switch (wait.kind) {
    case RoutineWait::Kind::Running:
    case RoutineWait::Kind::NextFrame: return Time::frameCount_ > wait.sinceFrame;
    // RunRoutines picks these by kind in its end-of-frame pass and does not ask here.
    case RoutineWait::Kind::EndOfFrame: return false;
    case RoutineWait::Kind::Seconds:
        return Time::frameCount_ > wait.sinceFrame && Time::time_ + kWaitEpsilon >= wait.until;
    case RoutineWait::Kind::SecondsRealtime:
        return Time::frameCount_ > wait.sinceFrame && Time::realtime_ + kWaitEpsilon >= wait.until;
    // The frame test comes first, so a custom condition is not asked in the frame its wait began.
    case RoutineWait::Kind::Custom: return Time::frameCount_ > wait.sinceFrame && !wait.custom->keepWaiting();
    }
    return false;
}

// Works in two passes: the first gathers the indices of routines whose wait is over, the second
// resumes them. A routine that waits for the end of frame again inside that pass is thus not
// resumed twice.
void World::RunRoutines(bool endOfFrame) {
    // Only routines waiting when the pass begins are considered: one that waits again, or a new one, is next.
    // Nothing is compacted during the pass, so the indices gathered first stay good; entries are reached by
    // index each time because a wait condition or a routine may start routines and move the vector.
    routinePass_ = true;
    const size_t count = routines_.size();
    dueRoutines_.clear();
    for (size_t i = 0; i < count; ++i) {
        if (!routines_[i].handle || routines_[i].stopRequested) continue;
        const RoutineWait& wait = routines_[i].handle.promise().wait;
        const bool isEndOfFrame = wait.kind == RoutineWait::Kind::EndOfFrame;
        if (endOfFrame != isEndOfFrame) continue;
        if (endOfFrame) {
            dueRoutines_.push_back(i);
            continue;
        }
        bool over = false;
        // Assumed failed until WaitOver has returned: Guard keeps the exception to itself, so this
        // flag is the only sign of it here.
        bool failed = true;
        Guard(*routines_[i].owner, "routine wait", [&] {
            over = WaitOver(wait);
            failed = false;
        });
        // A wait condition that throws ends its routine, like an exception inside the routine itself.
        if (failed && routines_[i].handle)
            StopEntry(routines_[i]);
        else if (over)
            dueRoutines_.push_back(i);
    }
    // Checked again because a routine resumed earlier in this loop may have stopped this one.
    for (const size_t i : dueRoutines_)
        if (routines_[i].handle && !routines_[i].stopRequested) Resume(i);
    // Cleared first, or the compaction would refuse to run.
    routinePass_ = false;
    CompactRoutines();
}

// Removing entries shifts indices, so it waits until no routine is running and no pass holds
// indices. Both callers that return early here are followed by a later call or pass that cleans
// up.
void World::CompactRoutines() {
    if (resumeDepth_ > 0 || routinePass_) return;
    std::erase_if(routines_, [](const RoutineEntry& r) { return !r.handle; });
}

// A suspended routine is destroyed at once, which runs the destructors of its locals. A running
// one is destroyed by Resume when it next suspends.
void World::StopEntry(RoutineEntry& r) {
    if (r.resuming) {
        r.stopRequested = true;
    } else {
        r.handle.destroy();
        r.handle = {};
    }
}

// Ids are counted up and not reused, so the handle of a routine long gone matches nothing.
void World::StopRoutine(CoroutineHandle handle) {
    if (!handle) return;
    for (RoutineEntry& r : routines_)
        if (r.id == handle.id && r.handle) StopEntry(r);
    CompactRoutines();
}

void World::StopRoutines(const Behaviour& owner) {
    bool any = false;
    for (RoutineEntry& r : routines_) {
        if (r.owner != &owner || !r.handle) continue;
        any = true;
        StopEntry(r);
    }
    if (any) CompactRoutines();
}

// Leaves out entries already dead and those told to stop while still running.
size_t World::RoutineCount() const {
    return std::count_if(routines_.begin(), routines_.end(),
                         [](const RoutineEntry& r) { return r.handle && !r.stopRequested; });
}

// ---- objects --------------------------------------------------------------------------------------------

GameObject& World::CreateGameObject(std::string name) {
    auto go = std::unique_ptr<GameObject>(new GameObject());
    go->SetName(std::move(name));
    GameObject& ref = *go;
    ref.slot_ = objects_.size();
    objects_.push_back(std::move(go));
    // The transform is attached before anything else. Instantiate and ValidateWorld both count on
    // it being component 0.
    ref.transform_ = &static_cast<Transform&>(ref.Attach(std::make_unique<Transform>()));
    // Inside a construction the object is only noted; EndConstruction settles its active flags and
    // wakes its behaviours.
    if (constructionDepth_ > 0) {
        ref.constructing_ = true;
        constructed_.push_back(&ref);
    }
    return ref;
}

// The world owns the asset until it is destroyed or the world ends; the reference holds when the
// list grows, since only the pointer moves.
Object& World::AddAsset(std::unique_ptr<Object> asset) {
    Object& ref = *asset;
    assets_.push_back(std::move(asset));
    return ref;
}

void World::OnComponentAttached(Component& component) {
    auto* b = AsBehaviour(&component);
    if (!b) return;
    b->slot_ = behaviours_.size();
    b->frameCallbacks_ = b->GetType().FrameCallbacks();
    behaviours_.push_back(b);
    // Outside a construction the behaviour wakes at once. Inside one, a behaviour on an older
    // object is listed on its own, while one on a new object needs no entry, as EndConstruction
    // goes through all components of those.
    if (constructionDepth_ == 0)
        RefreshBehaviour(*b);
    else if (!component.gameObject().constructing_)
        addedToOlder_.emplace_back(*b);
}

void World::EndConstruction() {
    EMBER_ASSERT(constructionDepth_ > 0, "every EndConstruction closes a BeginConstruction");
    // Constructions nest, and only the outermost end hands anything over: from depth 2 to 1 this
    // returns.
    if (--constructionDepth_ > 0) return;
    std::vector<GameObject*> built;
    // Both lists are emptied into locals before any call-back, so a construction begun by an Awake
    // starts with lists of its own.
    built.swap(constructed_);
    std::vector<Ref<Behaviour>> added;
    added.swap(addedToOlder_);
    std::vector<Ref<GameObject>> refs(built.begin(), built.end());
    // All flags are settled before the first call-back, so an Awake sees the final state of every
    // new object. A child visited before its new parent is put right in the parent's turn, since
    // UpdateActiveFlags goes down the tree.
    for (GameObject* root : built) {
        // Content and clones fill in transforms past their setters.
        root->transform().Moved();
        root->constructing_ = false;
        UpdateActiveFlags(*root,
                          !root->transform().parent() || root->transform().parent()->gameObject().activeInHierarchy());
    }
    // Older objects come first in creation order.
    for (const Ref<Behaviour>& b : added)
        if (Behaviour* behaviour = b.Get()) RefreshBehaviour(*behaviour);
    for (const Ref<GameObject>& go : refs) {
        GameObject* g = go.Get();
        if (!g) continue;
        for (size_t i = 0; i < g->components_.size(); ++i)
            if (auto* b = AsBehaviour(g->components_[i].get())) RefreshBehaviour(*b);
    }
    // A construction begun by a call-back above ended before the call-back did.
    EMBER_ASSERT(constructionDepth_ == 0 && constructed_.empty() && addedToOlder_.empty(),
                 "what a construction made is handed over whole when the outermost one ends");
    AfterStructuralChange();
}

// Only sets flags and runs no call-backs, so the tree cannot change under the recursion. A child
// switched on below a parent that is off ends up inactive.
void World::UpdateActiveFlags(GameObject& go, bool parentActive) {
    go.activeInHierarchy_ = parentActive && go.active_;
    for (Transform* child : go.transform().children()) UpdateActiveFlags(child->gameObject(), go.activeInHierarchy_);
}

// The whole subtree gets its flags before any behaviour hears of it. During a construction the
// call-backs are left to EndConstruction.
void World::RefreshActivation(GameObject& root) {
    const Transform* parent = root.transform().parent();
    UpdateActiveFlags(root, !parent || parent->gameObject().activeInHierarchy());
    if (constructionDepth_ == 0) DeliverLifecycle(root);
}

// An object's own behaviours come before its children's. The Ref is tested before each access, as
// any call-back may destroy the object.
void World::DeliverLifecycle(GameObject& go) {
    const Ref<GameObject> self(go);
    for (size_t i = 0; self && i < go.components_.size(); ++i)
        if (auto* b = AsBehaviour(go.components_[i].get())) RefreshBehaviour(*b);
    if (!self) return;
    // Refs to the children as they are now, in the kept buffer past the caller's part: call-backs may reparent or
    // destroy them, and a pooled hierarchy switched on and off must not allocate.
    const size_t start = deliveryChildren_.size();
    for (Transform* child : go.transform().children()) deliveryChildren_.emplace_back(child->gameObject());
    const size_t end = deliveryChildren_.size();
    for (size_t i = start; i < end; ++i)
        if (GameObject* c = deliveryChildren_[i].Get()) DeliverLifecycle(*c);
    EMBER_ASSERT(deliveryChildren_.size() == end, "a nested delivery trims the buffer back to where it began");
    // Trims only this call's part; the entries below start belong to callers still looping over
    // them.
    deliveryChildren_.resize(start);
}

// Brings one behaviour in line with its flags, and does nothing when it already is. Awake needs
// only an active object and comes once, even with the behaviour disabled; OnEnable and OnDisable
// alternate after it.
void World::RefreshBehaviour(Behaviour& b) {
    // Frozen, a behaviour is enabled as it would be, so it draws, but its call-backs never run.
    if (frozen_) {
        const bool enabled = b.gameObject().activeInHierarchy_ && b.enabled_;
        if (enabled != b.enableDelivered_) SetEnableDelivered(b, enabled);
        return;
    }
    const Ref<Behaviour> self(b);
    GameObject& go = b.gameObject();
    if (go.activeInHierarchy_ && !b.awoken_) {
        // Set before the call, so a refresh from inside Awake does not run it a second time.
        b.awoken_ = true;
        Guard(b, "Awake", [&b] { b.Awake(); });
        if (!self) return;
    }
    // Worked out after Awake, which may have switched the object or the behaviour off.
    const bool shouldRun = go.activeInHierarchy_ && b.enabled_ && b.awoken_;
    if (shouldRun && !b.enableDelivered_) {
        // Recorded before OnEnable runs, so a refresh nested in it finds the behaviour enabled and
        // can send OnDisable.
        SetEnableDelivered(b, true);
        // Start comes once in a lifetime: switching off and on again before it has run must not
        // queue the behaviour twice.
        if (!b.started_ && !b.startQueued_) {
            b.startQueued_ = true;
            startQueue_.push_back(&b);
        }
        Guard(b, "OnEnable", [&b] { b.OnEnable(); });
    } else if (!shouldRun && b.enableDelivered_) {
        SetEnableDelivered(b, false);
        Guard(b, "OnDisable", [&b] { b.OnDisable(); });
    }
    // Routines end when the object goes inactive, but carry on when only the behaviour is
    // disabled.
    if (self && !go.activeInHierarchy_) StopRoutines(b);
}

// Only notes the request; ProcessDestroys carries it out later. A second request for the same
// object is ignored, and the Ref reads as null if the target is gone by then.
void World::Destroy(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        if (go->destroyPending_) return;
        go->destroyPending_ = true;
    }
    if (dynamic_cast<Transform*>(&object)) {
        Debug::LogError("A Transform cannot be destroyed on its own; destroy its GameObject instead", &object);
        return;
    }
    pendingDestroys_.emplace_back(object);
}

void World::ProcessDestroys() {
    // Destroys requested by OnDisable/OnDestroy are carried out in the same pass.
    for (size_t i = 0; i < pendingDestroys_.size(); ++i)
        if (Object* object = pendingDestroys_[i].Get()) DestroyImmediate(*object);
    pendingDestroys_.clear();
    CompactLists();
    AfterStructuralChange();
}

// Acts at once, without waiting for the frame's destroy step. An object, a component and an asset
// each take their own path; an asset this world does not own is left alone.
void World::DestroyImmediate(Object& object) {
    if (auto* go = dynamic_cast<GameObject*>(&object)) {
        DestroyGameObjectNow(*go);
    } else if (auto* component = dynamic_cast<Component*>(&object)) {
        if (dynamic_cast<Transform*>(component)) {
            Debug::LogError("A Transform cannot be destroyed on its own; destroy its GameObject instead", &object);
            return;
        }
        DestroyComponentNow(*component);
    } else {
        auto it = std::find_if(assets_.begin(), assets_.end(), [&](const auto& a) { return a.get() == &object; });
        if (it != assets_.end()) assets_.erase(it);
    }
    if (!inFrame_) AfterStructuralChange();
}

// Lists a parent before its children, which is also the order in which they get their call-backs.
void World::CollectTree(GameObject& go) {
    destroyTree_.push_back(&go);
    for (Transform* child : go.transform().children()) CollectTree(child->gameObject());
}

// Goes in stages: mark the tree, send every OnDisable, then every OnDestroy, then cut all links,
// and only then free the objects. Each call-back thus still finds the rest of the tree in memory.
void World::DestroyGameObjectNow(GameObject& root) {
    // Call-backs may destroy more; every step below reaches the kept buffers by index from this call's start.
    if (root.destroying_) return;
    const Ref<GameObject> rootRef(root);
    const size_t treeStart = destroyTree_.size();
    const size_t behavioursStart = destroyBehaviours_.size();
    CollectTree(root);
    // Marked before any call-back, so a call-back that destroys one of these objects or its
    // components returns at once.
    for (size_t i = treeStart; i < destroyTree_.size(); ++i) destroyTree_[i]->destroying_ = true;
    for (size_t i = treeStart; i < destroyTree_.size(); ++i)
        for (const auto& c : destroyTree_[i]->components_)
            if (auto* b = AsBehaviour(c.get()); b && !b->destroying_) destroyBehaviours_.emplace_back(*b);
    // Nested destroys append beyond these ends and trim back, so the loops below see only this
    // call's entries.
    const size_t treeEnd = destroyTree_.size();
    const size_t behavioursEnd = destroyBehaviours_.size();

    for (size_t i = behavioursStart; i < behavioursEnd; ++i) {
        Behaviour* b = destroyBehaviours_[i].Get();
        if (b && b->enableDelivered_) {
            SetEnableDelivered(*b, false);
            // In a frozen world OnEnable was never sent, so OnDisable is not either.
            if (!frozen_) Guard(*b, "OnDisable", [b] { b->OnDisable(); });
        }
    }
    for (size_t i = behavioursStart; i < behavioursEnd; ++i) {
        Behaviour* b = destroyBehaviours_[i].Get();
        if (!b) continue;
        StopRoutines(*b);
        // A behaviour that never woke gets no OnDestroy, as it had nothing to undo.
        if (b->awoken_) Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
    }
    EMBER_ASSERT(destroyTree_.size() == treeEnd && destroyBehaviours_.size() == behavioursEnd,
                 "a destroy inside these call-backs trims the buffers back to where it began");
    destroyBehaviours_.resize(behavioursStart);
    // A call-back may have destroyed part of the tree already; collect again what is left.
    destroyTree_.resize(treeStart);
    if (!rootRef) return;
    CollectTree(root);
    // The parent outlives this tree and must not keep a pointer to a freed transform.
    if (Transform* parent = root.transform().parent()) {
        auto& siblings = parent->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), &root.transform()));
        root.transform().parent_ = nullptr;
    }
    for (size_t i = treeStart; i < destroyTree_.size(); ++i) {
        GameObject* go = destroyTree_[i];
        for (const auto& c : go->components_) {
            if (auto* b = AsBehaviour(c.get())) {
                // Stopped once more, because an OnDestroy may have started new ones.
                StopRoutines(*b);
                ForgetBehaviour(*b);
            }
        }
        go->transform().children_.clear();
        go->transform().parent_ = nullptr;
    }
    for (size_t i = treeStart; i < destroyTree_.size(); ++i) {
        GameObject* go = destroyTree_[i];
        // constructed_ holds plain pointers, so an object destroyed before its construction ends
        // must leave the list, or EndConstruction would reach freed memory.
        if (!constructed_.empty()) std::erase(constructed_, go);
        // Leaves an empty slot and does not shift the list, so the slots of all other objects stay
        // right.
        objects_[go->slot_].reset();
    }
    destroyTree_.resize(treeStart);
    listsDirty_ = true;
    if (!inFrame_ && !clearing_) CompactLists();
}

void World::DestroyComponentNow(Component& component) {
    GameObject& go = component.gameObject();
    // An object on its way out takes its components along.
    if (go.destroying_) return;
    if (auto* b = AsBehaviour(&component)) {
        // Stops a second destroy from inside OnDisable or OnDestroy from sending them again.
        if (b->destroying_) return;
        b->destroying_ = true;
        const Ref<Behaviour> ref(*b);
        if (b->enableDelivered_) {
            SetEnableDelivered(*b, false);
            if (!frozen_) Guard(*b, "OnDisable", [b] { b->OnDisable(); });
        }
        if (!ref) return;
        StopRoutines(*b);
        if (b->awoken_) Guard(*b, "OnDestroy", [b] { b->OnDestroy(); });
        if (!ref) return;
        ForgetBehaviour(*b);
    }
    auto it = std::find_if(go.components_.begin(), go.components_.end(),
                           [&](const auto& c) { return c.get() == &component; });
    // The component is freed here, and the later ones move up. Unlike the world's lists, an
    // object's own list has no gaps.
    if (it != go.components_.end()) go.components_.erase(it);
    listsDirty_ = true;
}

void World::ForgetBehaviour(Behaviour& b) {
    // Slots, not searches: tearing down a large scene would otherwise cost the square of its size.
    EMBER_ASSERT(behaviours_[b.slot_] == &b, "a behaviour knows its place in the world's list");
    behaviours_[b.slot_] = nullptr;
    // Every slot is searched, not just the first match: while RunStartAndUpdate moves waiting
    // behaviours forward, one may stand in the queue twice.
    if (b.startQueued_ && !b.started_)
        for (auto& slot : startQueue_)
            if (slot == &b) slot = nullptr;
    listsDirty_ = true;
}

// Closes the gaps and keeps the order, then renumbers: in A, empty, C the slot of C goes from 2 to
// 1. Erasing without renumbering would make ForgetBehaviour clear the wrong entry.
void World::CompactLists() {
    if (!listsDirty_ || inFrame_) return;
    std::erase(behaviours_, nullptr);
    std::erase(startQueue_, nullptr);
    std::erase_if(objects_, [](const auto& go) { return !go; });
    for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i]->slot_ = i;
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->slot_ = i;
    listsDirty_ = false;
}

void World::ClearScene() {
    // Refs, not pointers: one root's OnDestroy may destroy another.
    std::vector<Ref<GameObject>> roots;
    for (GameObject* root : RootObjects()) roots.emplace_back(*root);
    // One compaction after the last root: one per root would cost the square of the scene's size.
    clearing_ = true;
    for (const Ref<GameObject>& root : roots)
        if (GameObject* go = root.Get()) DestroyGameObjectNow(*go);
    clearing_ = false;
    // What is still queued was asked for in the scene just cleared and must not carry over.
    pendingDestroys_.clear();
    const bool wasInFrame = inFrame_;
    // CompactLists refuses during a frame, so the flag is lowered for this one call and then put
    // back.
    inFrame_ = false;
    CompactLists();
    inFrame_ = wasInFrame;
    AfterStructuralChange();
}

void World::AfterStructuralChange() const {
#if EMBER_VALIDATE_WORLD
    ValidateWorld();
#endif
}

// Checks every link from both ends: object and slot, parent and child, behaviour and list. Empty
// slots are skipped, as they are normal until the next compaction.
void World::ValidateWorld() const {
    // Under an object still being built, the active flags wait for the construction's end.
    const auto underConstruction = [](const GameObject& go) {
        for (const Transform* t = go.transform_; t; t = t->parent_)
            if (t->gameObject().constructing_) return true;
        return false;
    };
    for (size_t i = 0; i < objects_.size(); ++i) {
        const GameObject* go = objects_[i].get();
        if (!go) continue;
        EMBER_ASSERT(go->slot_ == i, "a scene object knows its place in the world's list");
        EMBER_ASSERT(!go->components_.empty() && go->components_.front().get() == go->transform_,
                     "an object's first component is its transform");
        const Transform* parent = go->transform_->parent_;
        if (parent) {
            const GameObject& up = parent->gameObject();
            EMBER_ASSERT(up.slot_ < objects_.size() && objects_[up.slot_].get() == &up, "a parent is in the world");
            EMBER_ASSERT(std::count(parent->children_.begin(), parent->children_.end(), go->transform_) == 1,
                         "a parent lists each of its children once");
        }
        for (const Transform* child : go->transform_->children_)
            EMBER_ASSERT(child->parent_ == go->transform_, "a listed child names its parent");
        if (!underConstruction(*go))
            EMBER_ASSERT(go->activeInHierarchy_ ==
                             (go->active_ && (!parent || parent->gameObject().activeInHierarchy_)),
                         "an object is active in the hierarchy when it and every parent are");
        for (const auto& c : go->components_)
            if (const auto* b = c->isBehaviour() ? static_cast<const Behaviour*>(c.get()) : nullptr)
                EMBER_ASSERT(b->slot_ < behaviours_.size() && behaviours_[b->slot_] == b,
                             "each behaviour of an object is at its place in the world's list");
    }
    for (size_t i = 0; i < behaviours_.size(); ++i) {
        const Behaviour* b = behaviours_[i];
        if (!b) continue;
        EMBER_ASSERT(b->slot_ == i, "a behaviour knows its place in the world's list");
        const GameObject& go = b->gameObject();
        EMBER_ASSERT(go.slot_ < objects_.size() && objects_[go.slot_].get() == &go,
                     "a behaviour's object is in the world");
    }
    for (const Behaviour* b : startQueue_)
        EMBER_ASSERT(!b || (b->startQueued_ && !b->started_), "the start queue holds only behaviours yet to start");
    EMBER_ASSERT(constructionDepth_ > 0 || (constructed_.empty() && addedToOlder_.empty()),
                 "outside a construction nothing waits for its end");
}

// In creation order. Built anew on each call, so the caller may destroy roots while going through
// it.
std::vector<GameObject*> World::RootObjects() const {
    std::vector<GameObject*> roots;
    for (const auto& go : objects_)
        if (go && !go->transform().parent()) roots.push_back(go.get());
    return roots;
}

// ---- cloning --------------------------------------------------------------------------------------------

namespace {
class CloneRemap final : public ObjectRemap {
public:
    std::unordered_map<const Object*, Object*> map;
    // References within the cloned tree lead to the copies; those to outside objects, and nulls,
    // stay as they are.
    Object* Map(Object* original) const override {
        auto it = map.find(original);
        return it == map.end() ? original : it->second;
    }
};
} // namespace

// Builds the whole tree first and fills in fields afterwards, since a field may refer to an object
// that is cloned later than its own.
GameObject& World::Instantiate(const GameObject& original, Transform* parent) {
    // Holds back Awake and OnEnable until the fields are filled, or they would see default values.
    BeginConstruction();
    CloneRemap remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::function<GameObject&(const GameObject&)> clone = [&](const GameObject& src) -> GameObject& {
        // The root is named before its components attach, so they carry the clone's name too.
        GameObject& dst = CreateGameObject(&src == &original ? original.name() + "(Clone)" : src.name());
        dst.tag_ = src.tag_;
        dst.layer_ = src.layer_;
        dst.active_ = src.active_;
        remap.map[&src] = &dst;
        remap.map[&src.transform()] = &dst.transform();
        pairs.emplace_back(&src.transform(), &dst.transform());
        // Starts at 1 because CreateGameObject has already made the transform, which is component
        // 0.
        for (size_t i = 1; i < src.components_.size(); ++i) {
            const Component& c = *src.components_[i];
            Component& copy = dst.AddComponent(c.GetType());
            if (auto* b = dynamic_cast<const Behaviour*>(&c)) static_cast<Behaviour&>(copy).enabled_ = b->enabled_;
            remap.map[&c] = &copy;
            pairs.emplace_back(&c, &copy);
        }
        for (Transform* child : src.transform().children()) {
            GameObject& childCopy = clone(child->gameObject());
            childCopy.transform().SetParent(&dst.transform(), false);
        }
        return dst;
    };
    GameObject* root = nullptr;
    try {
        root = &clone(original);
        for (auto [src, dst] : pairs) {
            for (const FieldInfo* field : src->GetType().AllFields()) {
                // Fields not marked for the editor keep the value the new component was
                // constructed with.
                if (!field->editor) continue;
                void* to = field->access(static_cast<Object*>(dst));
                field->codec->Copy(to, field->access(const_cast<Object*>(static_cast<const Object*>(src))));
                // Must follow the copy: until then the field still points into the original tree.
                field->codec->Remap(to, remap);
            }
        }
        if (parent) root->transform().SetParent(parent, false);
    } catch (...) {
        // Closes the construction before passing the error on; otherwise the depth would stay
        // above 0 and no later object would wake.
        EndConstruction();
        throw;
    }
    EndConstruction();
    return *root;
}

// ---- call-backs from other modules ----------------------------------------------------------------------

void World::SendTriggerEnter(GameObject& target, Collider& other) {
    const Ref<GameObject> self(target);
    // Only enabled behaviours are told, and the loop ends as soon as one of them destroys the
    // target.
    for (size_t i = 0; self && i < target.components_.size(); ++i) {
        auto* b = AsBehaviour(target.components_[i].get());
        if (b && b->enableDelivered_) Guard(*b, "OnTriggerEnter", [b, &other] { b->OnTriggerEnter(other); });
    }
}

void World::SendParticleCollision(GameObject& target, GameObject& other) {
    const Ref<GameObject> self(target);
    // The other object is passed on by reference to each behaviour, so its end stops the loop as
    // well.
    const Ref<GameObject> otherRef(other);
    for (size_t i = 0; self && otherRef && i < target.components_.size(); ++i) {
        auto* b = AsBehaviour(target.components_[i].get());
        if (b && b->enableDelivered_) Guard(*b, "OnParticleCollision", [b, &other] { b->OnParticleCollision(other); });
    }
}

// Names the object, not the component: an error from Update of a Mover on Hero reads
// "Mover.Update() on Hero".
void World::LogCallbackException(const std::exception& e, const Object& where, const char* callback) {
    Debug::LogException(e, where.GetType().Name() + "." + callback + "() on " +
                               (dynamic_cast<const Component*>(&where)
                                    ? static_cast<const Component&>(where).gameObject().name()
                                    : where.name()));
}

} // namespace ember
