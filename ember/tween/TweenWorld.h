// TweenWorld: the world's tween pool and its frame step (FramePhase::Tweens). Tweens live in fixed-size chunks
// that never move, are recycled through a free list, and hold their call-backs inline, so once the pool has
// grown to the busiest moment's size, starting and finishing tweens allocates nothing.
// A tween started during a step is first advanced by the next frame's step; one started before the step (in
// Update, or from a test) is advanced by this frame's.
#pragma once

#include "ember/core/FrameSystem.h"
#include "ember/core/ObjectTable.h"
#include "ember/core/WorldService.h"
#include "ember/math/Vector3.h"
#include "ember/tween/Ease.h"
#include "ember/tween/Tween.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ember {

class Object;

class TweenWorld final : public WorldService, public FrameSystem {
public:
    enum class Kind : uint8_t {
        Float,
        Position,
        LocalPosition,
        Jump,
        LocalJump,
        Fill,
        AnchoredPosition,
        ScreenPosition,
        Sequence
    };
    enum class State : uint8_t { Free, Running, Nested, Ended };

    static constexpr uint32_t kNone = UINT32_MAX;

    // A step reads the first 48 bytes, the setter and the update call-back: two cache lines for a float tween.
    struct Slot {
        Kind kind = Kind::Float;
        State state = State::Free;
        Ease ease = Ease::Linear;
        bool started = false;
        float duration = 0;
        ObjectHandle target;
        double elapsed = 0;
        Vector3 from;
        Vector3 to;
        InlineFunction<void(float), 32> setter;
        TweenCallback onUpdate;
        TweenCallback onComplete;
        InlineFunction<float(), 32> getter;
        uint32_t generation = 1;
        uint32_t index = 0;
        float jumpPower = 0;
        int jumpCount = 0;
        // Sequence links: members in order, each with its start time inside the sequence.
        uint32_t parent = kNone;
        uint32_t firstMember = kNone;
        uint32_t lastMember = kNone;
        uint32_t nextMember = kNone;
        float offset = 0;
    };

    TweenWorld();
    ~TweenWorld() override;

    // The current world's pool (created on first use).
    static TweenWorld& Current();

    Ease defaultEase() const { return defaultEase_; }
    void SetDefaultEase(Ease ease) { defaultEase_ = ease; }

    // A fresh running tween with the default ease; throws std::invalid_argument for a negative duration.
    Slot& Create(Kind kind, const Object* target, float duration);
    Tween HandleOf(const Slot& slot) const { return Tween(slot.index, slot.generation); }
    // Null when the handle's tween has ended.
    Slot* Find(Tween tween);

    void AddToSequence(Tween sequence, Tween member, bool join);
    void Kill(Tween tween, bool complete);
    // Every running tween whose target is `target`; returns how many.
    int Kill(const Object& target, bool complete);
    bool IsTweening(const Object& target) const;
    size_t RunningCount() const;

    void Run(FramePhase phase) override;

private:
    Slot& At(uint32_t index) const { return chunks_[index >> kChunkBits][index & (kChunkSize - 1)]; }
    void Step(Slot& slot, double dt);
    void Apply(Slot& slot, float t);
    void StepSequence(Slot& sequence);
    void Finish(Slot& slot, bool runCompletion);
    void CompleteNow(Slot& slot);
    void Release(Slot& slot);
    void Invoke(TweenCallback& callback, const Slot& slot, const char* which);
    static bool TargetGone(const Slot& slot);

    static constexpr uint32_t kChunkBits = 8;
    static constexpr uint32_t kChunkSize = 1u << kChunkBits;

    std::vector<std::unique_ptr<Slot[]>> chunks_;
    std::vector<uint32_t> free_;
    std::vector<uint32_t> running_;
    uint32_t used_ = 0;
    // Something left the running list since the last step: the list needs compacting.
    bool dirty_ = false;
    Ease defaultEase_ = Ease::OutQuad;
};

} // namespace ember
