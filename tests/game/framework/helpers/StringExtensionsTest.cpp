/*
 * Runs prefix and suffix checks over one table of string pairs, calling both functions on each
 * pair.
 */
#include "game/framework/helpers/StringExtensions.h"

#include <gtest/gtest.h>

TEST(StringExtensions, OrdinalPrefixAndSuffixTests) {
    // The comparison is case-sensitive, an empty second string matches at both ends, and one
    // longer than the first matches at neither. In "aXc" / "ac" one character agrees at each end,
    // which isn't enough.
    const struct {
        const char* a;
        const char* b;
        bool endsWith;
        bool startsWith;
    } table[] = {
        {"abc", "bc", true, false},  {"abc", "ab", false, true},  {"bc", "abc", false, false},
        {"ab", "abc", false, false}, {"abc", "", true, true},     {"", "", true, true},
        {"", "a", false, false},     {"abc", "abc", true, true},  {"abc", "Bc", false, false},
        {"abc", "aB", false, false}, {"aXc", "ac", false, false},
    };
    for (const auto& row : table) {
        EXPECT_EQ(StringExtensions::CustomEndsWith(row.a, row.b), row.endsWith) << row.a << " / " << row.b;
        EXPECT_EQ(StringExtensions::CustomStartsWith(row.a, row.b), row.startsWith) << row.a << " / " << row.b;
    }
}
