// PrefsEntry: one key of the preference store with its value, as the whole store is read at once (to fingerprint
// the game's state, or to carry a store into a replay). Only the member of its kind is meaningful.
#pragma once

#include <string>

namespace ember {

struct PrefsEntry {
    enum class Kind { Int, Float, String };

    std::string key;
    Kind kind = Kind::Int;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;

    bool operator==(const PrefsEntry&) const = default;
};

} // namespace ember
