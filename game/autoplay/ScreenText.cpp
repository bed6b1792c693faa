/*
 * Reads a label's text and picks out its first number, starting at the first digit, so a sign or
 * currency mark before it is ignored.
 */
#include "game/autoplay/ScreenText.h"

#include "ember/ui/Text.h"

#include <charconv>
#include <cstdlib>
#include <system_error>

std::string ScreenText::Of(const ember::GameObject* object) {
    const ember::Text* text = object ? object->GetComponent<ember::Text>() : nullptr;
    return text ? text->text() : std::string();
}

bool ScreenText::FirstNumber(const std::string& label, float& value) {
    const size_t at = label.find_first_of("0123456789");
    if (at == std::string::npos) return false;
    value = std::strtof(label.c_str() + at, nullptr);
    return true;
}

// Digits too large for an int return false and leave the value as it was.
bool ScreenText::FirstNumber(const std::string& label, int& value) {
    const size_t at = label.find_first_of("0123456789");
    if (at == std::string::npos) return false;
    return std::from_chars(label.data() + at, label.data() + label.size(), value).ec == std::errc();
}
