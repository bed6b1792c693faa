// StringExtensions: ordinal, case-sensitive prefix and suffix tests, with no culture rules. Byte order of
// UTF-8 text agrees with the order of its characters, so whole-character tests hold.
#pragma once

#include <string_view>

class StringExtensions {
public:
    // True when every unit of b matches the end of a; an empty b always does.
    static bool CustomEndsWith(std::string_view a, std::string_view b);
    // True when every unit of b matches the start of a; an empty b always does.
    static bool CustomStartsWith(std::string_view a, std::string_view b);
};
