/*
 * Advances the pooled tweens once a frame, writes their values to their targets, runs their
 * call-backs and recycles the slots of those that ended. Create takes a slot and lists it in
 * running_; AddToSequence turns a listed tween into a member, which its sequence drives from then
 * on. Time running out, Kill and a lost target all end in Finish, which marks the slot and makes
 * its handles stale but leaves it in place. Slots are emptied for reuse in the clean-up that
 * closes Run, so a call-back may start or kill tweens in mid-step.
 */
#include "ember/tween/TweenWorld.h"

#include "ember/core/Component.h"
#include "ember/core/Debug.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/ui/Image.h"
#include "ember/ui/RectTransform.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace ember {
namespace {

// Frame times arrive as floats; a tween of exactly n frames must end on the n-th, not one frame late.
constexpr double kTimeTolerance = 1e-6;

// One parabola per jump, in plain time so that every hop is as long as the others.
float Hop(float t, int count) {
    if (t >= 1) return 0;
    // With count 2, t = 0.25 gives x = 0.5, f = 0.5 and the full height of 1; t = 0.5 gives x = 1,
    // f = 0, the landing between the two hops.
    const float x = t * static_cast<float>(count);
    const float f = x - std::floor(x);
    return 4 * f * (1 - f);
}

// The cast is unchecked: T must match the slot's kind, and TargetGone must be ruled out first,
// since Apply uses the result without a null test.
template <class T> T* Resolve(ObjectHandle handle) { return static_cast<T*>(ObjectTable::Get(handle)); }

} // namespace

TweenWorld::TweenWorld() { World::Current().AddSystem(FrameSystemId::Tweens, *this); }

TweenWorld::~TweenWorld() {
    // With no current world left at destruction there is no system list to leave.
    if (World* world = World::CurrentOrNull()) world->RemoveSystem(*this);
}

TweenWorld& TweenWorld::Current() { return World::Current().Service<TweenWorld>(); }

TweenWorld::Slot& TweenWorld::Create(Kind kind, const Object* target, float duration) {
    // Written as a negated test so that NaN, which fails the comparison, is refused too. Nothing
    // has been taken from the pool yet.
    if (!(duration >= 0))
        throw std::invalid_argument("a tween's duration must be 0 seconds or more, got " + std::to_string(duration));
    uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        // With one chunk and used_ at 256, 256 == 1 * 256 adds the second. Existing slots stay
        // put, so Slot references held further up the call stack survive a call-back that starts
        // tweens.
        if (used_ == chunks_.size() * kChunkSize) chunks_.push_back(std::make_unique<Slot[]>(kChunkSize));
        index = used_++;
    }
    Slot& slot = At(index);
    // A recycled slot still holds its last user's values, so they are set anew here, except the
    // call-backs, which Release has emptied, and the generation, which carries on so that old
    // handles stay stale.
    slot.index = index;
    slot.kind = kind;
    slot.state = State::Running;
    slot.ease = defaultEase_;
    slot.started = false;
    slot.duration = duration;
    slot.elapsed = 0;
    slot.target = target ? target->Handle() : ObjectHandle{};
    slot.from = slot.to = Vector3::zero();
    slot.jumpPower = 0;
    slot.jumpCount = 0;
    slot.parent = slot.firstMember = slot.lastMember = slot.nextMember = kNone;
    slot.offset = 0;
    running_.push_back(index);
    return slot;
}

TweenWorld::Slot* TweenWorld::Find(Tween tween) {
    // The index is tested before At, which has no bounds check of its own.
    if (tween.generation() == 0 || tween.index() >= used_) return nullptr;
    Slot& slot = At(tween.index());
    if (slot.generation != tween.generation()) return nullptr;
    return slot.state == State::Running || slot.state == State::Nested ? &slot : nullptr;
}

void TweenWorld::AddToSequence(Tween sequence, Tween member, bool join) {
    Slot* seq = Find(sequence);
    if (!seq || seq->kind != Kind::Sequence) throw std::invalid_argument("adding to a sequence that has ended");
    if (seq->started) throw std::invalid_argument("adding to a sequence that is already playing");
    Slot* m = Find(member);
    if (!m) throw std::invalid_argument("adding a tween that has ended to a sequence");
    if (m == seq) throw std::invalid_argument("a sequence cannot contain itself");
    if (m->state != State::Running || m->started)
        throw std::invalid_argument(
            "only a fresh tween can join a sequence (this one is playing or in another sequence)");
    const uint32_t mi = member.index();
    m->state = State::Nested;
    // The member is still listed in running_. The flag makes the next Run drop it there; until
    // then its Nested state keeps Run from stepping it directly.
    dirty_ = true;
    m->parent = sequence.index();
    // From a duration of 0, appending 0.5 s gives offset 0 and duration 0.5; appending 1 s gives
    // offset 0.5 and duration 1.5; joining 2 s shares offset 0.5 and stretches the duration to
    // 2.5, where the next append begins.
    m->offset = join && seq->lastMember != kNone ? At(seq->lastMember).offset : (join ? 0.f : seq->duration);
    if (seq->lastMember == kNone)
        seq->firstMember = mi;
    else
        At(seq->lastMember).nextMember = mi;
    seq->lastMember = mi;
    if (m->offset + m->duration > seq->duration) seq->duration = m->offset + m->duration;
}

void TweenWorld::Kill(Tween tween, bool complete) {
    Slot* slot = Find(tween);
    if (!slot) return;
    if (complete)
        CompleteNow(*slot);
    else
        Finish(*slot, false);
}

int TweenWorld::Kill(const Object& target, bool complete) {
    const ObjectHandle h = target.Handle();
    int killed = 0;
    // Completions may start new tweens, which land behind `n`; they are not this call's business.
    const size_t n = running_.size();
    // Ending a tween does not shorten running_, so positions below n stay valid. Sequence members
    // are passed over, as are tweens that an earlier completion has already ended, which are not
    // counted.
    for (size_t i = 0; i < n; ++i) {
        Slot& slot = At(running_[i]);
        if (slot.state != State::Running || slot.target.index != h.index || slot.target.generation != h.generation)
            continue;
        ++killed;
        if (complete)
            CompleteNow(slot);
        else
            Finish(slot, false);
    }
    return killed;
}

bool TweenWorld::IsTweening(const Object& target) const {
    const ObjectHandle h = target.Handle();
    for (uint32_t index : running_) {
        const Slot& slot = At(index);
        if (slot.state == State::Running && slot.target.index == h.index && slot.target.generation == h.generation)
            return true;
    }
    return false;
}

size_t TweenWorld::RunningCount() const {
    // The list's size would count too many: ended tweens and new sequence members stay in it until
    // the next clean-up.
    size_t count = 0;
    for (uint32_t index : running_)
        if (At(index).state == State::Running) ++count;
    return count;
}

// A tween whose target has been destroyed ends quietly instead of writing into it.
bool TweenWorld::TargetGone(const Slot& slot) {
    return slot.target.generation != 0 && ObjectTable::Get(slot.target) == nullptr;
}

void TweenWorld::Apply(Slot& slot, float t) {
    // CompleteNow comes through here as well, so a tween completed before its first step still
    // reads a start value.
    if (!slot.started) {
        slot.started = true;
        switch (slot.kind) {
        case Kind::Float: slot.from.x = slot.getter(); break;
        case Kind::Position:
        case Kind::Jump: slot.from = Resolve<Transform>(slot.target)->position(); break;
        case Kind::LocalPosition:
        case Kind::LocalJump: slot.from = Resolve<Transform>(slot.target)->localPosition(); break;
        case Kind::Fill: slot.from.x = Resolve<Image>(slot.target)->fillAmount(); break;
        case Kind::AnchoredPosition: {
            const Vector2 p = Resolve<RectTransform>(slot.target)->anchoredPosition();
            slot.from = {p.x, p.y, 0};
            break;
        }
        case Kind::ScreenPosition: {
            const Vector2 p = Resolve<RectTransform>(slot.target)->pivotScreenPosition();
            slot.from = {p.x, p.y, 0};
            break;
        }
        case Kind::Sequence: break;
        }
    }
    // If the ease returns a value outside 0..1, the unclamped blends below carry it past the end
    // points.
    const float e = slot.ease == Ease::Linear ? t : EaseValue(slot.ease, t);
    switch (slot.kind) {
    case Kind::Float: slot.setter(slot.from.x + (slot.to.x - slot.from.x) * e); break;
    case Kind::Position:
        Resolve<Transform>(slot.target)->SetPosition(Vector3::LerpUnclamped(slot.from, slot.to, e));
        break;
    case Kind::LocalPosition:
        Resolve<Transform>(slot.target)->SetLocalPosition(Vector3::LerpUnclamped(slot.from, slot.to, e));
        break;
    case Kind::Jump:
    case Kind::LocalJump: {
        Vector3 p = Vector3::LerpUnclamped(slot.from, slot.to, e);
        p.y += slot.jumpPower * Hop(t, slot.jumpCount);
        Transform* transform = Resolve<Transform>(slot.target);
        if (slot.kind == Kind::Jump)
            transform->SetPosition(p);
        else
            transform->SetLocalPosition(p);
        break;
    }
    case Kind::Fill: Resolve<Image>(slot.target)->SetFillAmount(slot.from.x + (slot.to.x - slot.from.x) * e); break;
    case Kind::AnchoredPosition: {
        const Vector3 p = Vector3::LerpUnclamped(slot.from, slot.to, e);
        Resolve<RectTransform>(slot.target)->SetAnchoredPosition({p.x, p.y});
        break;
    }
    case Kind::ScreenPosition: {
        const Vector3 p = Vector3::LerpUnclamped(slot.from, slot.to, e);
        Resolve<RectTransform>(slot.target)->SetPivotScreenPosition({p.x, p.y});
        break;
    }
    case Kind::Sequence: break;
    }
}

void TweenWorld::Step(Slot& slot, double dt) {
    // Must come before Apply, which would otherwise resolve the destroyed target to null and use
    // it.
    if (TargetGone(slot)) {
        Finish(slot, false);
        return;
    }
    slot.elapsed += dt;
    // A tween of duration 0 is done on its first step and gets t = 1 directly, so the division
    // below never sees a zero duration.
    const bool done = slot.elapsed + kTimeTolerance >= slot.duration;
    if (slot.kind == Kind::Sequence) {
        slot.started = true;
        StepSequence(slot);
    } else {
        Apply(slot, done ? 1.f : static_cast<float>(slot.elapsed / slot.duration));
    }
    if (slot.onUpdate) Invoke(slot.onUpdate, slot, "OnUpdate");
    // A call-back may have killed or completed this tween already.
    if (done && (slot.state == State::Running || slot.state == State::Nested)) Finish(slot, true);
}

void TweenWorld::StepSequence(Slot& sequence) {
    for (uint32_t i = sequence.firstMember; i != kNone; i = At(i).nextMember) {
        Slot& member = At(i);
        if (member.state != State::Nested) continue;
        // Member time is derived from the sequence's clock, not summed separately, so overshoot
        // carries over: at 0.52 s, a member with offset 0.5 is already 0.02 s in. A long frame can
        // finish several members, in list order.
        const double local = sequence.elapsed - member.offset;
        if (local + kTimeTolerance < 0) continue;
        member.elapsed = local;
        if (TargetGone(member)) {
            Finish(member, false);
            continue;
        }
        const bool done = local + kTimeTolerance >= member.duration;
        Apply(member, done ? 1.f : static_cast<float>(local / member.duration));
        if (member.onUpdate) Invoke(member.onUpdate, member, "OnUpdate");
        if (done && member.state == State::Nested) Finish(member, true);
        // A member's call-back may have ended the whole sequence, and the members after it must
        // then stay untouched.
        if (sequence.state != State::Running && sequence.state != State::Nested) return;
    }
}

// Members are completed in list order, so later ones have the last word on a shared target. Those
// not yet started are also taken to their end values; OnUpdate is not run.
void TweenWorld::CompleteNow(Slot& slot) {
    if (TargetGone(slot)) {
        Finish(slot, false);
        return;
    }
    slot.elapsed = slot.duration;
    if (slot.kind == Kind::Sequence) {
        slot.started = true;
        for (uint32_t i = slot.firstMember; i != kNone; i = At(i).nextMember)
            if (At(i).state == State::Nested) CompleteNow(At(i));
    } else {
        Apply(slot, 1.f);
    }
    if (slot.state == State::Running || slot.state == State::Nested) Finish(slot, true);
}

void TweenWorld::Finish(Slot& slot, bool runCompletion) {
    // Ended before the completion runs, so a handle read inside OnComplete already says "not active".
    slot.state = State::Ended;
    dirty_ = true;
    ++slot.generation;
    // After UINT32_MAX the counter wraps to 0, which Find takes for an empty handle, so it moves
    // on to 1.
    if (slot.generation == 0) slot.generation = 1;
    if (runCompletion && slot.onComplete) Invoke(slot.onComplete, slot, "OnComplete");
    // Members left without their sequence would never be stepped again, so they end with it,
    // without their completions.
    if (!runCompletion && slot.kind == Kind::Sequence)
        for (uint32_t i = slot.firstMember; i != kNone; i = At(i).nextMember)
            if (At(i).state == State::Nested) Finish(At(i), false);
}

// The callable lives in the slot and is not destroyed until Release, so a call-back may kill its
// own tween while running. A std::exception is logged here and the other tweens still get their
// step.
void TweenWorld::Invoke(TweenCallback& callback, const Slot& slot, const char* which) {
    try {
        callback();
    } catch (const std::exception& e) {
        // Looked up afresh, since the call-back may have destroyed the target before throwing.
        const Object* target = ObjectTable::Get(slot.target);
        std::string where = std::string("tween ") + which;
        if (target) {
            const auto* component = dynamic_cast<const Component*>(target);
            where += " on " + (component ? component->gameObject().name() : target->name());
        }
        Debug::LogException(e, where);
    }
}

void TweenWorld::Release(Slot& slot) {
    for (uint32_t i = slot.firstMember; i != kNone;) {
        Slot& member = At(i);
        // The link is read first because releasing the member clears it.
        i = member.nextMember;
        Release(member);
    }
    slot.state = State::Free;
    slot.getter.Reset();
    slot.setter.Reset();
    slot.onUpdate.Reset();
    slot.onComplete.Reset();
    slot.firstMember = slot.lastMember = slot.nextMember = kNone;
    free_.push_back(slot.index);
}

void TweenWorld::Run(FramePhase) {
    const double dt = Time::deltaTime();
    const size_t n = running_.size();
    // Goes by position, not iterator: a call-back that starts a tween can make running_
    // reallocate.
    for (size_t i = 0; i < n; ++i) {
        Slot& slot = At(running_[i]);
        if (slot.state == State::Running) Step(slot, dt);
    }
    if (!dirty_) return;
    dirty_ = false;
    size_t kept = 0;
    for (size_t i = 0; i < running_.size(); ++i) {
        // Survivors move forward in place and keep their order. Members drop off the list but stay
        // reachable through their sequence's links, and their slots are freed with it; releasing
        // them here too would put them in free_ twice.
        Slot& slot = At(running_[i]);
        if (slot.state == State::Running)
            running_[kept++] = running_[i];
        else if (slot.state == State::Ended && slot.parent == kNone)
            Release(slot);
    }
    running_.resize(kept);
}

} // namespace ember
