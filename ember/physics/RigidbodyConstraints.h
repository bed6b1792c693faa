// RigidbodyConstraints: axes on which a body may not move or turn, as bits that combine.
#pragma once

#include "ember/reflect/EnumNames.h"

namespace ember {

// Each axis has its own bit, so a set of frozen axes fits in one integer. The single flags run
// from 2 (bit 1) to 64 (bit 6), and bit 0 belongs to no name.
enum class RigidbodyConstraints {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    // The groups are unions of the flags above: 2 + 4 + 8 = 14 for position, 16 + 32 + 64 = 112
    // for rotation, 126 for both.
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
// True when all bits of `flag` are set, not just some: FreezePositionX (2) does not contain
// FreezePosition (14). None is contained in every set.
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

} // namespace ember

// Names are listed by hand, so a new flag needs its entry here too.
EMBER_ENUM_NAMES(ember::RigidbodyConstraints, {"None", ember::RigidbodyConstraints::None},
                 {"FreezePositionX", ember::RigidbodyConstraints::FreezePositionX},
                 {"FreezePositionY", ember::RigidbodyConstraints::FreezePositionY},
                 {"FreezePositionZ", ember::RigidbodyConstraints::FreezePositionZ},
                 {"FreezeRotationX", ember::RigidbodyConstraints::FreezeRotationX},
                 {"FreezeRotationY", ember::RigidbodyConstraints::FreezeRotationY},
                 {"FreezeRotationZ", ember::RigidbodyConstraints::FreezeRotationZ},
                 {"FreezePosition", ember::RigidbodyConstraints::FreezePosition},
                 {"FreezeRotation", ember::RigidbodyConstraints::FreezeRotation},
                 {"FreezeAll", ember::RigidbodyConstraints::FreezeAll});
