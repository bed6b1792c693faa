// ComponentNeed: a component the game takes from a place and uses without a check: the object a reference names
// or that object's parent, or a component's own object, alone or with what lies below or above it, or each of
// its children, or anywhere in the scene it plays in (a manager found by its type). Validation refuses content
// whose place holds none, so the lack shows when the content loads rather than in play.
#pragma once

namespace ember {

class TypeInfo;

struct ComponentNeed {
    enum class Place { Object, Parent, ObjectOrBelow, ObjectOrAbove, EveryChild, Scene };
    const TypeInfo& (*type)();
    Place place = Place::Object;
};

} // namespace ember
