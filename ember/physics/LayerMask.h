// LayerMask: a set of the 32 object layers as bits. Layer names come from the project settings
// (PhysicsSettings); unnamed layers have the empty name and cannot be looked up by name.
#pragma once

#include "ember/reflect/FieldTraits.h"

#include <initializer_list>
#include <string>
#include <string_view>

namespace ember {

struct LayerMask {
    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int bits) : value(bits) {}
    constexpr operator int() const { return value; }

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Throws std::out_of_range outside 0..31.
    static const std::string& LayerToName(int layer);
    // Throws std::invalid_argument naming a layer that does not exist.
    static int GetMask(std::initializer_list<std::string_view> names);
};

// Content writes a mask as its bits or as a list of layer names.
template <> struct FieldTraits<LayerMask> {
    static std::string Name() { return "layer mask"; }
    static void Visit(LayerMask& v, FieldVisitor& visitor) { visitor.Mask(v.value, &LayerMask::NameToLayer); }
    static void Remap(LayerMask&, const ObjectRemap&) {}
};

} // namespace ember
