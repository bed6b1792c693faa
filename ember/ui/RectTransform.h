// RectTransform: the layout rectangle of a UI object, next to its Transform. The rectangle hangs from two anchor
// points given as fractions of the parent's rectangle; the pivot (a fraction of the own rectangle) sits at
// anchoredPosition from the anchors' pivot-weighted point, and sizeDelta is what the rectangle adds to the anchors'
// span. Units are those of the canvas above (screen pixels when there is none); the Transform's local x/y scale
// scales the rectangle and its children. Rotation plays no part in layout.
#pragma once

#include "ember/core/Component.h"
#include "ember/math/Rect.h"
#include "ember/math/Vector2.h"

namespace ember {

class RectTransform : public Component {
    EMBER_TYPE(RectTransform, Component)
public:
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    Vector2 anchoredPosition() const { return anchoredPosition_; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

    // The own rectangle in its own units, the pivot at the origin.
    Rect rect() const;
    // Where the rectangle lies on the screen, in pixels (origin bottom-left, y up).
    Rect screenRect() const;
    Vector2 pivotScreenPosition() const;
    // Moves anchoredPosition so the pivot lands on the screen point.
    void SetPivotScreenPosition(Vector2 screenPoint);
    // Screen-space test without a camera; the low edges are inside, the high ones outside.
    bool ContainsScreenPoint(Vector2 screenPoint) const;

private:
    // Screen pixels of the rectangle's lower-left corner, pixels per unit, and the size in own units.
    struct Placement {
        Vector2 origin;
        Vector2 scale;
        Vector2 size;
    };
    Placement ScreenPlacement() const;
    Placement ParentPlacement() const;

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 anchoredPosition_{0.0f, 0.0f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    Vector2 pivot_{0.5f, 0.5f};
};

} // namespace ember
