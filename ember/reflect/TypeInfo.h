// TypeInfo: the registered description of a component, asset or plain record type: name, base, factory,
// fields in declaration order and the methods content may call. One registration serves loading, cloning,
// validation and inspection.
#pragma once

#include <cstdint>

#include "ember/reflect/FieldInfo.h"
#include "ember/reflect/MethodInfo.h"

#include <functional>
#include <string>
#include <vector>

namespace ember {

class Object;

class TypeInfo {
public:
    TypeInfo(std::string name, const TypeInfo* base)
        : name_(std::move(name)), base_(base), depth_(base ? base->depth_ + 1 : 0) {}
    TypeInfo(const TypeInfo&) = delete;
    TypeInfo& operator=(const TypeInfo&) = delete;

    const std::string& Name() const { return name_; }
    const TypeInfo* Base() const { return base_; }
    bool IsA(const TypeInfo& other) const;
    bool CanCreate() const { return static_cast<bool>(factory_); }
    Object* Create() const { return factory_ ? factory_() : nullptr; }

    // Own fields only, in declaration order.
    const std::vector<FieldInfo>& OwnFields() const { return fields_; }
    // Base fields first, then own: the order a designer sees them.
    std::vector<const FieldInfo*> AllFields() const;
    const FieldInfo* FindField(std::string_view name) const;
    const MethodInfo* FindMethod(std::string_view name) const;
    const std::vector<MethodInfo>& Methods() const { return methods_; }
    // What the type's content rules demand, in words, for the field reference.
    const std::vector<std::string>& RuleTexts() const { return ruleTexts_; }
    void AddRuleText(std::string text) { ruleTexts_.push_back(std::move(text)); }

    // The per-frame call-backs a behaviour type overrides, so the frame loop calls only those.
    enum FrameCallback : uint8_t { kUpdate = 1, kFixedUpdate = 2, kLateUpdate = 4, kOnGUI = 8 };
    uint8_t FrameCallbacks() const { return frameCallbacks_; }
    void SetFrameCallbacks(uint8_t callbacks) { frameCallbacks_ = callbacks; }

    void SetFactory(std::function<Object*()> factory) { factory_ = std::move(factory); }
    void AddField(FieldInfo field) { fields_.push_back(std::move(field)); }
    // Throws std::logic_error when there is no field yet or the last one is runtime state.
    void MarkLastFieldRequired();
    // Throws std::logic_error when the last field is no editor-set reference.
    void AddNeedToLastField(ComponentNeed need);
    // What a component of this type takes from its own object (or below or above it).
    const std::vector<ComponentNeed>& OwnObjectNeeds() const { return ownObjectNeeds_; }
    void AddOwnObjectNeed(ComponentNeed need) { ownObjectNeeds_.push_back(need); }
    void AddMethod(MethodInfo method) { methods_.push_back(std::move(method)); }

private:
    std::string name_;
    const TypeInfo* base_;
    // Steps up to the root type, so IsA climbs only as far as the other type's own depth.
    int depth_;
    std::function<Object*()> factory_;
    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
    std::vector<std::string> ruleTexts_;
    std::vector<ComponentNeed> ownObjectNeeds_;
    uint8_t frameCallbacks_ = 0;
};

} // namespace ember
