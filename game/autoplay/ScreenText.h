// ScreenText: reading labels the way a player reads them: the text on show, the first number in it.
#pragma once

#include "ember/core/GameObject.h"

#include <string>

struct ScreenText {
    // The text of the label on the object; empty without one.
    static std::string Of(const ember::GameObject* object);
    // The first number in a label ("$12.5", "Level 3"); false when there is none.
    static bool FirstNumber(const std::string& label, float& value);
    // The same, read exactly as a whole number ("Level 2147483647"); false when there is none or it is too large.
    static bool FirstNumber(const std::string& label, int& value);
};
