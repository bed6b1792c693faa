// StateHash: a 64-bit fingerprint of the game's state, to tell whether two runs ended alike. It must not depend on
// the process: floats go in by their bits, objects in creation order, and never an address or an instance id
// (ids count every object the process made before): a reference reads as the place of its object. Parts are added in a
// fixed order by the caller.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace ember {

class World;

class StateHash {
public:
    void Add(uint64_t value);
    void Add(std::string_view text);
    void AddFloat(float value);
    void AddDouble(double value);
    // Every scene object: name, tag, layer, active switch, placement, and each component's reflected fields.
    void AddWorld(const World& world);
    // The shared generator and the game clock.
    void AddRandomAndClock();

    uint64_t value() const { return hash_; }
    // Sixteen lower-case hex digits.
    static std::string Hex(uint64_t value);

private:
    void AddBytes(const void* data, size_t size);

    uint64_t hash_ = 0xcbf29ce484222325ull;
};

} // namespace ember
