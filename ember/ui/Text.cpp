/*
 * Describes a label's settings to the type system, guards the font size set from code and finds
 * the canvas that makes it a screen label.
 */
#include "ember/ui/Text.h"

#include "ember/ui/Canvas.h"

#include <stdexcept>

namespace ember {

EMBER_DEFINE_TYPE(Text)

void Text::Describe(TypeBuilder<Text>& type) {
    EMBER_FIELD(type, Editor, text_, "what it says");
    EMBER_FIELD(type, Editor, fontSize_, "the font's size, in canvas units on the screen or metres in the world");
    EMBER_FIELD(type, Editor, alignment_, "how the lines sit in the rectangle");
    EMBER_FIELD(type, Editor, bestFit_, "whether a screen label too wide for its rectangle is drawn smaller to fit");
    EMBER_FIELD(type, Editor, shadow_, "whether a dark copy is drawn under it, a little down and to the right");
}

void Text::SetFontSize(float size) {
    // Written as a negated comparison so that NaN is refused along with 0 and negatives.
    if (!(size > 0.0f))
        throw std::invalid_argument("Text '" + name() + "': font size must be positive, got " + std::to_string(size));
    fontSize_ = size;
}

// Looked up on each call, so reparenting a label can switch it between screen and world.
const Canvas* Text::canvas() const { return GetComponentInParent<Canvas>(); }

} // namespace ember
