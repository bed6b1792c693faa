/*
 * Both tests walk while units agree and succeed only if b is used up.
 */
#include "game/framework/helpers/StringExtensions.h"

bool StringExtensions::CustomEndsWith(std::string_view a, std::string_view b) {
    size_t ia = a.size();
    size_t ib = b.size();
    while (ia > 0 && ib > 0 && a[ia - 1] == b[ib - 1]) {
        --ia;
        --ib;
    }
    // With a "ab" and b "cab", ib stops at 1, giving false.
    return ib == 0;
}

bool StringExtensions::CustomStartsWith(std::string_view a, std::string_view b) {
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    return i == b.size();
}
