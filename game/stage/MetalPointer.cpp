/*
 * Works out each frame whether a badge should point to metal outside the view, and where it goes.
 * LateUpdate walks the children of the stage's melt parent, gives up as soon as one is in view,
 * and otherwise keeps the direction to the nearest. Toward supplies that direction in screen space
 * and Arrow turns it into a glyph. Distances are measured in the world, while directions and the
 * badge's place are in screen pixels.
 */
#include "game/stage/MetalPointer.h"

#include "ember/camera/Camera.h"
#include "ember/camera/Screen.h"
#include "ember/core/ContentRules.h"
#include "ember/core/GameObject.h"
#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"
#include "ember/ui/Canvas.h"
#include "game/stage/Meltable.h"
#include "game/stage/Player.h"

#include <cmath>
#include <limits>

using ember::Vector2;
using ember::Vector3;

EMBER_DEFINE_TYPE(MetalPointer)

void MetalPointer::Describe(ember::TypeBuilder<MetalPointer>& type) {
    EMBER_FIELD(type, Editor, stage, "the level's stage, whose unmelted metal the badge points to");
    EMBER_FIELD(type, Editor, arrow, "the badge moved along the view's edge");
    EMBER_FIELD(type, Editor, glyph, "the badge's text, set to the arrow of the nearest of eight directions");
    EMBER_FIELD(type, Editor, margin, "canvas units the badge stays inside the view's edge");
    EMBER_FIELD(type, Editor, viewTop,
                "the share of the screen's height, from its bottom, the view reaches up to (the HUD takes the rest)");
    ember::ContentRules::Require(type, "margin", "must be at least 0",
                                 [](const MetalPointer& pointer) { return pointer.margin >= 0; });
    ember::ContentRules::Require(type, "viewTop", "must be above 0 and at most 1", [](const MetalPointer& pointer) {
        return pointer.viewTop > 0 && pointer.viewTop <= 1;
    });
}

namespace {

// Screen points of things behind the camera come out mirrored; turned back, they still say which way to look.
Vector2 Toward(const ember::Camera& camera, Vector3 world, Vector2 from) {
    const Vector3 p = camera.WorldToScreenPoint(world);
    const Vector2 way = Vector2(p.x, p.y) - from;
    // Seen from (500, 400), a thing behind the camera that projects to (300, 400) gives (-200, 0),
    // which is turned into (200, 0), to the right.
    return p.z > 0 ? way : -way;
}

// Up, then clockwise: the arrows U+2191, U+2197, U+2192, U+2198, U+2193, U+2199, U+2190, U+2196.
const char* Arrow(Vector2 way) {
    static const char* const arrows[8] = {"\u2191", "\u2197", "\u2192", "\u2198",
                                          "\u2193", "\u2199", "\u2190", "\u2196"};
    // With x passed first the angle runs clockwise from up: (1, 0) is 90 degrees and picks index
    // 2, the right arrow, while (-1, 0) is -90, wraps to 270 and picks index 6. The % 8 is for
    // angles such as 350, which round to 8 and must come back to up.
    const float degrees = ember::Mathf::Atan2(way.x, way.y) * ember::Mathf::Rad2Deg;
    return arrows[ember::Mathf::RoundToInt(ember::Mathf::Repeat(degrees, 360.0f) / 45.0f) % 8];
}

} // namespace

void MetalPointer::LateUpdate() {
    const ember::Camera* camera = ember::Camera::main();
    const Player* machine = Player::Instance().Get();
    // Without a camera or a machine there is nothing to measure from; show stays false and the
    // last line of the method hides the badge.
    bool show = stage->StageRunning() && camera && machine;
    const float width = static_cast<float>(ember::Screen::width());
    const float top = static_cast<float>(ember::Screen::height()) * viewTop;
    Vector2 way;
    if (show) {
        const Vector3 at = camera->WorldToScreenPoint(machine->transform().position());
        const Vector2 from(at.x, at.y);
        float nearest = std::numeric_limits<float>::infinity();
        const ember::Transform& metal = stage->MeltParent()->transform();
        for (int i = 0; i < metal.childCount() && show; ++i) {
            const ember::GameObject& object = metal.GetChild(i).gameObject();
            if (!object.activeSelf() || !object.GetComponent<Meltable>()) continue;
            const Vector3 p = camera->WorldToScreenPoint(object.transform().position());
            // Tests the object's position, not its outline. On a screen 1000 high with viewTop at
            // 0.8, a point at y = 850 lies under the HUD and counts as out of view.
            if (p.z > 0 && p.x >= 0 && p.x <= width && p.y >= 0 && p.y <= top) show = false;
            const float distance = (object.transform().position() - machine->transform().position()).magnitude();
            if (distance < nearest) nearest = distance, way = Toward(*camera, object.transform().position(), from);
        }
        // An infinite nearest means no unmelted object was found, and a way of almost no length
        // has no direction to normalize.
        show = show && nearest < std::numeric_limits<float>::infinity() && way.magnitude() > 1e-3f;
        if (show) {
            // Out from the middle of the view along the way, to where it meets the view's edge less the margin.
            const ember::Canvas* canvas = arrow->GetComponentInParent<ember::Canvas>();
            // The margin is in canvas units and the positions are in pixels: 90 units at a scale
            // of 1.5 are 135 pixels.
            const float inset = margin * (canvas ? canvas->scaleFactor() : 1.0f);
            const Vector2 middle(width * 0.5f, top * 0.5f);
            const Vector2 reach(width * 0.5f - inset, top * 0.5f - inset);
            const Vector2 unit = way.normalized();
            // The nearer of the side and the top or bottom edge decides. For a view of 1000 by
            // 1600 and an inset of 90, reach is (410, 710); a unit of (0.6, 0.8) gives 683 and
            // 887.5, so the badge sits 683 along, at about (910, 1347), on the right. A zero
            // component would divide by zero, so it takes the other axis's reach and cannot win.
            const float along = ember::Mathf::Min(unit.x != 0 ? reach.x / std::abs(unit.x) : reach.y,
                                                  unit.y != 0 ? reach.y / std::abs(unit.y) : reach.x);
            arrow->SetPivotScreenPosition(middle + unit * along);
            if (const char* shown = Arrow(way); glyph->text() != shown) glyph->SetText(shown);
        }
    }
    if (arrow->gameObject().activeSelf() != show) arrow->gameObject().SetActive(show);
}
