/*
 * Keeps the process-wide layer names, the matrix of which layers collide, and the reset of
 * gravity. Names and masks live in one table reached through Table(), and the public functions
 * check a layer number before indexing it. ProcessState is given a reset and a text dump of the
 * whole state.
 */
#include "ember/physics/PhysicsSettings.h"

#include "ember/core/ProcessState.h"

#include <array>
#include <stdexcept>

namespace ember {

namespace {

// One name and one 32-bit collision mask per layer; bit b of masks[a] says whether a collides with
// b. The constructor runs Reset, so first use and a later reset start from the same values.
struct LayerTable {
    std::array<std::string, PhysicsSettings::kLayerCount> names;
    std::array<int, PhysicsSettings::kLayerCount> masks{};
    LayerTable() { Reset(); }
    void Reset() {
        names.fill({});
        names[PhysicsSettings::kDefaultLayer] = "Default";
        names[PhysicsSettings::kIgnoreRaycastLayer] = "Ignore Raycast";
        // -1 has every bit set, so each layer starts out colliding with all layers, itself
        // included.
        masks.fill(-1);
    }
};

LayerTable& Table() {
    // Built on first call, so code that runs during static initialisation can use it whatever
    // order the source files are initialised in.
    static LayerTable table;
    return table;
}

const bool registered = ProcessState::Register({"physics settings", &PhysicsSettings::ResetToDefaults, [] {
                                                    std::string text;
                                                    const LayerTable& table = Table();
                                                    // Lists just the layers that have a name or a
                                                    // changed mask, which keeps the text short.
                                                    for (int layer = 0; layer < PhysicsSettings::kLayerCount; ++layer)
                                                        if (!table.names[layer].empty() || table.masks[layer] != -1)
                                                            text += std::to_string(layer) + " \"" + table.names[layer] +
                                                                    "\" " + std::to_string(table.masks[layer]) + ", ";
                                                    const Vector3 g = PhysicsSettings::gravity();
                                                    return text + "gravity " + std::to_string(g.x) + " " +
                                                           std::to_string(g.y) + " " + std::to_string(g.z);
                                                }});

void CheckLayer(int layer) {
    if (layer < 0 || layer >= PhysicsSettings::kLayerCount)
        throw std::out_of_range("A layer must be between 0 and 31, got " + std::to_string(layer));
}

} // namespace

void PhysicsSettings::SetLayerName(int layer, std::string name) {
    CheckLayer(layer);
    LayerTable& table = Table();
    // Names must be unique for a lookup by name to have one answer. The empty name is exempt, as
    // many layers share it, and giving a layer its own name again passes.
    if (!name.empty())
        for (int other = 0; other < kLayerCount; ++other)
            if (other != layer && table.names[other] == name)
                throw std::invalid_argument("Layer name \"" + name + "\" is already used by layer " +
                                            std::to_string(other));
    table.names[layer] = std::move(name);
}

const std::string& PhysicsSettings::LayerName(int layer) {
    CheckLayer(layer);
    return Table().names[layer];
}

void PhysicsSettings::SetLayerCollision(int layerA, int layerB, bool collide) {
    CheckLayer(layerA);
    CheckLayer(layerB);
    LayerTable& table = Table();
    // Both masks are written so the matrix stays symmetric, which lets LayersCollide read one
    // side. Parting layers 2 and 5 from the defaults clears bit 5 of masks[2], leaving -33, and
    // bit 2 of masks[5], leaving -5.
    if (collide) {
        table.masks[layerA] |= 1 << layerB;
        table.masks[layerB] |= 1 << layerA;
    } else {
        table.masks[layerA] &= ~(1 << layerB);
        table.masks[layerB] &= ~(1 << layerA);
    }
}

bool PhysicsSettings::LayersCollide(int layerA, int layerB) { return (CollisionMask(layerA) & (1 << layerB)) != 0; }

int PhysicsSettings::CollisionMask(int layer) {
    CheckLayer(layer);
    return Table().masks[layer];
}

void PhysicsSettings::ResetToDefaults() {
    Table().Reset();
    gravity_ = Vector3(0.0f, -9.81f, 0.0f);
}

} // namespace ember
