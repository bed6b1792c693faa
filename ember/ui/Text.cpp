/*
 * Exposes a label's fields to the editor, guards its font size and finds its canvas through the
 * parents.
 */
#include "ember/ui/Text.h"

#include "ember/ui/Canvas.h"

#include <stdexcept>

namespace ember {

EMBER_DEFINE_TYPE(Text)

void Text::Describe(TypeBuilder<Text>& type) {
    type.Editor("text", &Text::text_)
        .Editor("fontSize", &Text::fontSize_)
        .Editor("alignment", &Text::alignment_)
        .Editor("bestFit", &Text::bestFit_)
        .Editor("shadow", &Text::shadow_);
}

void Text::SetFontSize(float size) {
    // The negated test refuses NaN as well, which size <= 0 would let through.
    if (!(size > 0.0f))
        throw std::invalid_argument("Text '" + name() + "': font size must be positive, got " + std::to_string(size));
    fontSize_ = size;
}

const Canvas* Text::canvas() const { return GetComponentInParent<Canvas>(); }

} // namespace ember
