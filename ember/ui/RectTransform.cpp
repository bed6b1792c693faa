/*
 * Computes where a UI rectangle lies by walking up its parents. ScreenPlacement asks
 * ParentPlacement for the outer rectangle, which asks the parent's ScreenPlacement in turn, until
 * a root canvas or the bare screen ends the chain. Nothing is cached, so every query sees current
 * anchors and scales but costs a walk up the hierarchy.
 */
#include "ember/ui/RectTransform.h"

#include "ember/camera/Screen.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/ui/Canvas.h"

#include <algorithm>

namespace ember {

EMBER_DEFINE_TYPE(RectTransform)

void RectTransform::Describe(TypeBuilder<RectTransform>& type) {
    EMBER_FIELD(type, Editor, anchorMin_,
                "the lower left corner's anchor, as a share of the parent's rectangle (0 to 1)");
    EMBER_FIELD(type, Editor, anchorMax_,
                "the upper right corner's anchor, as a share of the parent's rectangle (0 to 1)");
    EMBER_FIELD(type, Editor, anchoredPosition_, "canvas units from the anchors to the pivot");
    EMBER_FIELD(type, Editor, sizeDelta_, "canvas units the rectangle is bigger than the space between its anchors");
    EMBER_FIELD(type, Editor, pivot_,
                "the point it is placed and turned by, as a share of its own size (0.5, 0.5: the middle)");
}

namespace {

// A negative size or scale puts the far corner below or left of the first; sorting them keeps
// width and height from being negative. A corner at 10 with size -30 spans -20 to 10.
Rect Normalised(Vector2 corner, Vector2 size) {
    const Vector2 far = corner + size;
    return Rect::MinMaxRect(std::min(corner.x, far.x), std::min(corner.y, far.y), std::max(corner.x, far.x),
                            std::max(corner.y, far.y));
}

} // namespace

// Only the direct parent counts: one without a RectTransform ends the chain, and the screen
// itself, at one pixel per unit, serves as the outer rectangle.
RectTransform::Placement RectTransform::ParentPlacement() const {
    const Transform* parent = transform().parent();
    if (const RectTransform* parentRect = parent ? parent->gameObject().GetComponent<RectTransform>() : nullptr)
        return parentRect->ScreenPlacement();
    const Vector2 screen{static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    return {Vector2::zero(), Vector2::one(), screen};
}

RectTransform::Placement RectTransform::ScreenPlacement() const {
    const Transform* parent = transform().parent();
    const bool isRoot = !parent || !parent->gameObject().GetComponent<RectTransform>();
    if (isRoot) {
        // A root canvas takes its size and scale from the canvas, so its own anchors, position and
        // local scale have no effect here.
        if (const Canvas* canvas = gameObject().GetComponent<Canvas>()) {
            const float scale = canvas->scaleFactor();
            return {Vector2::zero(), {scale, scale}, canvas->size()};
        }
    }
    const Placement outer = ParentPlacement();
    const Vector3 localScale = transform().localScale();
    const Vector2 scale = Vector2::Scale(outer.scale, {localScale.x, localScale.y});
    // Equal anchors make the size just sizeDelta; anchors 0 to 1 in a 400-wide parent with a
    // sizeDelta of -20 give 380.
    const Vector2 size = Vector2::Scale(anchorMax_ - anchorMin_, outer.size) + sizeDelta_;
    const Vector2 lowAnchor = Vector2::Scale(anchorMin_, outer.size);
    const Vector2 highAnchor = Vector2::Scale(anchorMax_, outer.size);
    const Vector2 pivotInParent = lowAnchor + Vector2::Scale(highAnchor - lowAnchor, pivot_) + anchoredPosition_;
    // The pivot is placed with the outer scale only, so the own local scale grows the rectangle
    // around its pivot. For an outer scale of 2, size 400 by 300, origin (0, 0) and default
    // anchors, pivot and size, an anchoredPosition of (10, 0) puts the pivot at (210, 150) in the
    // parent, (420, 300) on screen, and the corner at (320, 200).
    const Vector2 pivotOnScreen = outer.origin + Vector2::Scale(pivotInParent, outer.scale);
    return {pivotOnScreen - Vector2::Scale(Vector2::Scale(pivot_, size), scale), scale, size};
}

Rect RectTransform::rect() const {
    const Vector2 size = ScreenPlacement().size;
    return Normalised(-Vector2::Scale(pivot_, size), size);
}

Rect RectTransform::screenRect() const {
    const Placement placement = ScreenPlacement();
    return Normalised(placement.origin, Vector2::Scale(placement.size, placement.scale));
}

Vector2 RectTransform::pivotScreenPosition() const {
    const Placement placement = ScreenPlacement();
    return placement.origin + Vector2::Scale(Vector2::Scale(pivot_, placement.size), placement.scale);
}

void RectTransform::SetPivotScreenPosition(Vector2 screenPoint) {
    // anchoredPosition is in the parent's units, so the pixel shift is divided by the parent's
    // scale, not the own one: 40 pixels at scale 2 add 20 units. An axis scaled to 0 is left as it
    // is.
    const Vector2 outerScale = ParentPlacement().scale;
    const Vector2 shift = screenPoint - pivotScreenPosition();
    if (outerScale.x != 0.0f) anchoredPosition_.x += shift.x / outerScale.x;
    if (outerScale.y != 0.0f) anchoredPosition_.y += shift.y / outerScale.y;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const { return screenRect().Contains(screenPoint); }

} // namespace ember
