// Text: a label. Under a canvas it is a screen label placed by its RectTransform, its font size in canvas units;
// anywhere else it is a world label at its Transform, facing the camera, its font size in world units.
#pragma once

#include "ember/ui/Graphic.h"
#include "ember/ui/TextAlignment.h"

#include <string>

namespace ember {

class Canvas;

class Text : public Graphic {
    EMBER_TYPE(Text, Graphic)
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    float fontSize() const { return fontSize_; }
    // Throws std::invalid_argument for a size that is not positive.
    void SetFontSize(float size);
    TextAlignment alignment() const { return alignment_; }
    void SetAlignment(TextAlignment alignment) { alignment_ = alignment; }
    // A screen label wider than its rectangle is drawn smaller so that it fits; a world label ignores it.
    bool bestFit() const { return bestFit_; }
    // A screen label with a shadow has a dark copy drawn under it, a little down and to the right, so it reads
    // over a bright sky as over a dark floor.
    bool shadow() const { return shadow_; }

    // The canvas that places this label on the screen, or null for a world label.
    const Canvas* canvas() const;
    bool isScreenLabel() const { return canvas() != nullptr; }

private:
    std::string text_;
    float fontSize_ = 36.0f;
    TextAlignment alignment_ = TextAlignment::MiddleCenter;
    bool bestFit_ = false;
    bool shadow_ = false;
};

} // namespace ember
