/*
 * Runs the state machine of an AnimatorController for one object. Binding is lazy: Step and the
 * parameter calls go through EnsureBound, which copies the defaults into values_ and enters the
 * default state when the controller has changed. hashes_, values_ and the controller's parameters
 * share one index, which Find looks up from an id and the compiled conditions already hold. Step
 * then picks a transition, advances the clip and writes the blend, in that order.
 */
#include "ember/anim/Animator.h"

#include "ember/anim/AnimationWorld.h"
#include "ember/core/Debug.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/core/World.h"
#include "ember/math/Mathf.h"

#include <array>
#include <string>

namespace ember {

EMBER_DEFINE_TYPE(ember::Animator)

void Animator::Describe(TypeBuilder<Animator>& type) {
    EMBER_FIELD(type, Editor, controller_, "the state machine the animator runs");
}

namespace {

// Works out the CRC of each single byte at compile time, so that hashing takes one lookup per
// byte. For 128, seven shifts bring the bit down to 1 and the eighth yields the polynomial itself,
// 0xEDB88320.
constexpr std::array<uint32_t, 256> CrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr auto kCrcTable = CrcTable();

const char* KindName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "integer";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "parameter";
}

// Lets parameters() return a reference even without a controller.
const std::vector<AnimatorParameter> kNoParameters;

} // namespace

// The bytes are taken as unsigned, so those above 127 hash alike whether char is signed or not. An
// empty name gives 0, and many names give a negative id, so the sign of an id says nothing about
// whether it is valid.
int Animator::StringToHash(std::string_view name) {
    uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char c : name) crc = kCrcTable[(crc ^ c) & 0xFF] ^ (crc >> 8);
    return static_cast<int>(crc ^ 0xFFFFFFFFu);
}

void Animator::SetController(AnimatorController* controller) {
    controller_ = controller;
    // Forgetting the binding makes EnsureBound start over even when the same machine is set again,
    // so its parameters return to their defaults.
    boundTo_ = nullptr;
    EnsureBound();
}

const std::vector<AnimatorParameter>& Animator::parameters() const {
    const AnimatorController* controller = controller_.Get();
    return controller ? controller->parameters() : kNoParameters;
}

// Const because getters must bind before they read, hence the mutable members. When nothing has
// changed it costs one pointer comparison.
void Animator::EnsureBound() const {
    const AnimatorController* controller = controller_.Get();
    if (controller == boundTo_) return;
    boundTo_ = controller;
    hashes_.clear();
    values_.clear();
    state_ = -1;
    if (!controller) return;
    const AnimatorController::Compiled& compiled = controller->Compile();
    hashes_ = compiled.hashes;
    for (const AnimatorParameter& p : controller->parameters()) {
        Value v;
        v.number = p.defaultFloat;
        v.integer = p.defaultInt;
        // A trigger starts cleared, whatever its defaultBool says.
        v.flag = p.type == AnimatorParameterType::Bool && p.defaultBool;
        values_.push_back(v);
    }
    // The cast is needed because EnterState changes playback_, which is not mutable.
    const_cast<Animator*>(this)->EnterState(compiled.defaultState);
}

void Animator::EnterState(int state) {
    state_ = state;
    const AnimatorController* controller = controller_.Get();
    const AnimationClip* clip = controller && state >= 0 ? controller->states()[state].clip.Get() : nullptr;
    if (clip)
        playback_.Start(*clip);
    else
        playback_.Stop();
}

// The first parameter with the id decides: if its kind does not fit, the search ends with a
// warning. The warning is logged on every failing call, so a wrong id used each frame logs each
// frame.
int Animator::Find(int id, AnimatorParameterType type, const char* operation, bool orTrigger) const {
    EnsureBound();
    for (size_t i = 0; i < hashes_.size(); ++i) {
        if (hashes_[i] != id) continue;
        const AnimatorParameter& p = boundTo_->parameters()[i];
        if (p.type == type || (orTrigger && p.type == AnimatorParameterType::Trigger)) return static_cast<int>(i);
        Debug::LogWarning(std::string("Animator on '") + gameObject().name() + "': " + operation + " on parameter '" +
                              p.name + "', which is a " + KindName(p.type) + ", not a " + KindName(type),
                          this);
        return -1;
    }
    Debug::LogWarning(std::string("Animator on '") + gameObject().name() + "': " + operation + ": no " +
                          KindName(type) + " parameter with id " + std::to_string(id),
                      this);
    return -1;
}

// The pointer goes into values_ and dies with the next binding, so it is to be used at once and
// not kept.
Animator::Value* Animator::ValueOf(int id, AnimatorParameterType type, const char* operation) {
    const int index = Find(id, type, operation);
    return index < 0 ? nullptr : &values_[index];
}

void Animator::SetFloat(int id, float value) {
    if (Value* v = ValueOf(id, AnimatorParameterType::Float, "SetFloat")) v->number = value;
}

void Animator::SetFloat(int id, float value, float dampTime, float deltaTime) {
    if (Value* v = ValueOf(id, AnimatorParameterType::Float, "SetFloat"))
        v->number = Mathf::SmoothDamp(v->number, value, v->velocity, dampTime, Mathf::Infinity, deltaTime);
}

float Animator::GetFloat(int id) const {
    const int index = Find(id, AnimatorParameterType::Float, "GetFloat");
    return index < 0 ? 0.f : values_[index].number;
}

void Animator::SetInteger(int id, int value) {
    if (Value* v = ValueOf(id, AnimatorParameterType::Int, "SetInteger")) v->integer = value;
}

int Animator::GetInteger(int id) const {
    const int index = Find(id, AnimatorParameterType::Int, "GetInteger");
    return index < 0 ? 0 : values_[index].integer;
}

void Animator::SetBool(int id, bool value) {
    if (Value* v = ValueOf(id, AnimatorParameterType::Bool, "SetBool")) v->flag = value;
}

bool Animator::GetBool(int id) const {
    const int index = Find(id, AnimatorParameterType::Bool, "GetBool", true);
    return index >= 0 && values_[index].flag;
}

void Animator::SetTrigger(int id) {
    if (Value* v = ValueOf(id, AnimatorParameterType::Trigger, "SetTrigger")) v->flag = true;
}

void Animator::ResetTrigger(int id) {
    if (Value* v = ValueOf(id, AnimatorParameterType::Trigger, "ResetTrigger")) v->flag = false;
}

std::string_view Animator::currentStateName() const {
    EnsureBound();
    if (!boundTo_ || state_ < 0) return {};
    return boundTo_->states()[state_].name;
}

void Animator::OnEnable() { World::Current().Service<AnimationWorld>().Add(*this); }

// Only leaves the step list; the state and the parameters are kept, and the next Step after
// enabling goes on from them.
void Animator::OnDisable() {
    if (AnimationWorld* world = World::Current().FindService<AnimationWorld>()) world->Remove(*this);
}

void Animator::Step(float deltaTime) {
    EnsureBound();
    if (!boundTo_) return;
    const AnimatorController::Compiled& compiled = boundTo_->Compile();
    for (const AnimatorController::CompiledTransition& t : compiled.transitions) {
        // In state 2, a transition from 2 is tried, even one back to 2, and so is an any-state
        // transition to 1; an any-state transition to 2 is skipped.
        if (t.from >= 0 ? t.from != state_ : t.to == state_) continue;
        // Stays true without conditions, so such a transition is taken on the first step that
        // reaches it.
        bool holds = true;
        for (const AnimatorController::CompiledCondition& c : t.conditions) {
            const Value& v = values_[c.parameter];
            const AnimatorParameterType type = boundTo_->parameters()[c.parameter].type;
            // An Int is compared as a float, which is exact for whole numbers up to 16777216;
            // beyond that, neighbours can compare equal.
            const float number = type == AnimatorParameterType::Int ? static_cast<float>(v.integer) : v.number;
            switch (c.mode) {
            case AnimatorConditionMode::If: holds = v.flag; break;
            case AnimatorConditionMode::IfNot: holds = !v.flag; break;
            case AnimatorConditionMode::Greater: holds = number > c.threshold; break;
            case AnimatorConditionMode::Less: holds = number < c.threshold; break;
            case AnimatorConditionMode::Equals: holds = number == c.threshold; break;
            case AnimatorConditionMode::NotEqual: holds = number != c.threshold; break;
            }
            if (!holds) break;
        }
        if (!holds) continue;
        // Triggers are cleared only once all the conditions hold. One set while another condition
        // fails stays set and can still fire on a later step.
        for (const AnimatorController::CompiledCondition& c : t.conditions)
            if (boundTo_->parameters()[c.parameter].type == AnimatorParameterType::Trigger)
                values_[c.parameter].flag = false;
        EnterState(t.to);
        break;
    }
    // Advancing after the transition lets a newly entered clip move in this same step. The blend
    // follows, so its rotation replaces what the clip wrote to the same object.
    playback_.Advance(gameObject(), deltaTime);
    if (state_ < 0) return;
    // Compile makes one blend per state, so state_ is a valid index; a negative x marks a state
    // without motions.
    const AnimatorController::CompiledBlend& blend = compiled.blends[state_];
    if (blend.x < 0) return;
    const AnimatorBlendTree& tree = boundTo_->states()[state_].blend;
    if (Transform* target = ClipPlayback::Resolve(gameObject(), tree.path))
        target->SetLocalRotation(tree.Evaluate({values_[blend.x].number, values_[blend.y].number}, blendWeights_));
}

} // namespace ember
