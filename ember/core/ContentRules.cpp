/*
 * Checks an object against what its types declared and reports each breach to a RuleReport. Check
 * first walks the type and its bases for component needs, on the object's own GameObject and on
 * the objects its reference fields name, then runs the checkers that AddChecker collected. Those
 * live in one list for the whole process and each runs on every object, so a checker must itself
 * skip the types it is not meant for.
 */
#include "ember/core/ContentRules.h"

#include "ember/core/Component.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"

#include <string>
#include <string_view>
#include <vector>

namespace ember {

namespace {
// Built on the first call, so a checker can be added even during the static initialisation of
// another source file.
std::vector<std::function<void(const Object&, RuleReport&)>>& Checkers() {
    static std::vector<std::function<void(const Object&, RuleReport&)>> checkers;
    return checkers;
}

std::string Named(const TypeInfo& type) {
    // Looks at the first letter only and expects a capital: "an Animator" but "a Collider". The
    // name must not be empty.
    const bool vowel = std::string_view("AEIOU").find(type.Name().front()) != std::string_view::npos;
    return (vowel ? "an " : "a ") + type.Name();
}

bool Carries(const GameObject& go, const TypeInfo& type) {
    for (const auto& c : go.components())
        if (c->GetType().IsA(type)) return true;
    return false;
}

// Below an object, the game's searches pass only through objects that are switched on.
bool CarriesOrBelow(const GameObject& go, const TypeInfo& type) {
    // The starting object is tested even when it is switched off; an inactive child hides its
    // whole subtree.
    if (Carries(go, type)) return true;
    for (const Transform* child : go.transform().children())
        if (child->gameObject().activeSelf() && CarriesOrBelow(child->gameObject(), type)) return true;
    return false;
}

bool CarriesOrAbove(const GameObject& go, const TypeInfo& type) {
    for (const GameObject* at = &go; at; at = at->Parent())
        if (Carries(*at, type)) return true;
    return false;
}

// A component stands for the object it sits on. An asset gives null, and so does a null pointer,
// since dynamic_cast of null is null.
const GameObject* SceneObjectOf(const Object* named) {
    if (const auto* go = dynamic_cast<const GameObject*>(named)) return go;
    if (const auto* component = dynamic_cast<const Component*>(named)) return &component->gameObject();
    return nullptr;
}

void CheckReference(const FieldInfo& field, const GameObject& named, RuleReport& report) {
    const std::string quoted = "\"" + named.name() + "\"";
    const std::string unchecked = ", which the game takes from it without a check";
    for (const ComponentNeed& need : field.needs) {
        const TypeInfo& type = need.type();
        // Every place but Parent is tested on the named object itself; for Parent, the parent must
        // exist before Carries can take it by reference.
        if (need.place != ComponentNeed::Place::Parent) {
            if (!Carries(named, type)) report.Fail(field.name, quoted + " has no " + type.Name() + unchecked);
        } else if (const GameObject* parent = named.Parent(); !parent) {
            report.Fail(field.name, quoted + " has no parent, whose " + type.Name() + " the game uses without a check");
        } else if (!Carries(*parent, type)) {
            report.Fail(field.name, "the parent of " + quoted + " has no " + type.Name() + unchecked);
        }
    }
}

void CheckOwnObject(const ComponentNeed& need, const GameObject& own, RuleReport& report) {
    const TypeInfo& type = need.type();
    switch (need.place) {
    case ComponentNeed::Place::ObjectOrBelow:
        if (!CarriesOrBelow(own, type))
            report.Fail("", "needs " + Named(type) + " on its object or an active one below it, and finds none");
        return;
    case ComponentNeed::Place::ObjectOrAbove:
        if (!CarriesOrAbove(own, type))
            report.Fail("", "needs " + Named(type) + " on its object or one above it, and finds none");
        return;
    case ComponentNeed::Place::EveryChild:
        // Direct children only, switched-off ones included. Each child without the type gets its
        // own report, and an object with no children passes.
        for (const Transform* child : own.transform().children())
            if (!Carries(child->gameObject(), type))
                report.Fail("children", "child " + child->gameObject().name() + " has no " + type.Name());
        return;
    case ComponentNeed::Place::Scene: return; // one object cannot see its scene
    default:
        if (!Carries(own, type)) report.Fail("", "needs " + Named(type) + " beside it on its object");
    }
}

// What a type declared it takes without a check, from its own object and from the objects its references name.
void CheckNeeds(const Object& object, RuleReport& report) {
    // Null for an object that is no component, such as an asset: its own-object needs are skipped,
    // but its reference fields are still checked.
    const auto* component = dynamic_cast<const Component*>(&object);
    void* owner = static_cast<void*>(const_cast<Object*>(&object));
    for (const TypeInfo* type = &object.GetType(); type; type = type->Base()) {
        if (component)
            for (const ComponentNeed& need : type->OwnObjectNeeds())
                CheckOwnObject(need, component->gameObject(), report);
        // A reference that is empty or names no scene object is passed over in silence.
        for (const FieldInfo& field : type->OwnFields())
            if (!field.needs.empty())
                if (const GameObject* named = SceneObjectOf(field.codec->Referenced(field.access(owner))))
                    CheckReference(field, *named, report);
    }
}
} // namespace

void ContentRules::AddChecker(std::function<void(const Object&, RuleReport&)> checker) {
    Checkers().push_back(std::move(checker));
}

void ContentRules::Check(const Object& object, RuleReport& report) {
    CheckNeeds(object, report);
    for (const auto& checker : Checkers()) checker(object, report);
}

} // namespace ember
