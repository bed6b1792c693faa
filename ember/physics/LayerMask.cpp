/*
 * Translates between layer names and mask bits through the PhysicsSettings table.
 */
#include "ember/physics/LayerMask.h"

#include "ember/physics/PhysicsSettings.h"

#include <stdexcept>

namespace ember {

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold an empty name, so the loop would otherwise return the first of them.
    if (name.empty()) return -1;
    for (int layer = 0; layer < PhysicsSettings::kLayerCount; ++layer)
        if (PhysicsSettings::LayerName(layer) == name) return layer;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) { return PhysicsSettings::LayerName(layer); }

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) throw std::invalid_argument("No layer is named \"" + std::string(name) + "\"");
        // Layers 0 and 3 give 1 | 8 = 9; a repeated name changes nothing.
        mask |= 1 << layer;
    }
    return mask;
}

} // namespace ember
