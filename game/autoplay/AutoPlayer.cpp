#include "game/autoplay/AutoPlayer.h"

#include "ember/camera/Camera.h"
#include "ember/camera/Screen.h"
#include "ember/core/Time.h"
#include "ember/core/Transform.h"
#include "ember/math/Mathf.h"
#include "ember/math/Quaternion.h"
#include "ember/math/Ray.h"
#include "ember/nav/NavMesh.h"
#include "ember/physics/Collider.h"
#include "ember/physics/Physics.h"
#include "ember/ui/Button.h"
#include "ember/ui/Joystick.h"
#include "ember/ui/RectTransform.h"
#include "game/autoplay/ScreenText.h"
#include "game/bossfight/Enemy.h"
#include "game/stage/Meltable.h"
#include "game/stage/Player.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

namespace {

constexpr int kFinger = 1;
// The fire reaches about this far past the machine's nose; nearer than this, the machine only creeps and turns.
constexpr float kFireReach = 2.3f;
// How far the finger pushes the stick, in stick radii, for a creep that still turns the machine.
constexpr float kCreep = 0.16f;
// The cosine of the turn from the machine's facing beyond which it slows to a creep.
constexpr float kSharpTurn = 0.8f;
// How far ahead the way must be clear at the least.
constexpr float kLookAhead = 2.0f;
// Half the machine's width with a margin, for looking past obstacles.
constexpr float kHalfWidth = 0.75f;
constexpr float kHalfLength = 0.8f;
// A target the machine has neither come nearer to nor burnt in this long is out of reach for now.
constexpr float kStuckSeconds = 2.5f;

// A control without a rectangle of its own spans the screen, as a joystick without one reads the whole screen.
ember::Vector2 Centre(const ember::GameObject& control) {
    if (const auto* rect = control.GetComponent<ember::RectTransform>()) return rect->screenRect().center();
    return {0.5f * static_cast<float>(ember::Screen::width()), 0.5f * static_cast<float>(ember::Screen::height())};
}

bool Pressable(const ember::GameObject& object) {
    const ember::Button* button = object.GetComponent<ember::Button>();
    return button && button->enabled() && button->interactable();
}

ember::Vector2 Flat(ember::Vector3 v) { return {v.x, v.z}; }

float Distance(ember::Vector3 a, ember::Vector3 b) { return (Flat(a) - Flat(b)).magnitude(); }

// From the machine to the nearest face of what it is going for.
float Reach(const ember::GameObject& machine, const ember::GameObject& target) {
    const ember::Vector3 at = machine.transform().position();
    const ember::Collider* collider = target.GetComponent<ember::Collider>();
    return Distance(at, collider ? collider->ClosestPoint(at) : target.transform().position());
}

} // namespace

AutoPlayer::AutoPlayer(ember::ScriptedInput& input, float skill, uint32_t seed)
    : index_({"Start Button", "Next Button", "Joystick", "Crosshair", "Balance", "Gameplay UI", "Boss Fight UI",
              "Upgrade Panel", "Price", "Pointer Badge"}),
      input_(input), skill_(ember::Mathf::Clamp01(skill)), random_(seed) {}

AutoPlayer::Sight AutoPlayer::Look() {
    if (index_.Stale()) {
        for (auto* list : {&machines_, &metal_, &enemies_, &buttons_}) list->clear();
        index_.Rebuild([this](ember::GameObject& go) {
            if (go.GetComponent<Player>()) machines_.emplace_back(go);
            if (go.GetComponent<Meltable>()) metal_.emplace_back(go);
            if (go.GetComponent<Enemy>()) enemies_.emplace_back(go);
            if (go.GetComponent<ember::Button>()) buttons_.emplace_back(go);
        });
    }
    const auto onShow = [](const ember::Ref<ember::GameObject>& ref) {
        ember::GameObject* go = ref.Get();
        return go && go->activeInHierarchy() ? go : nullptr;
    };
    Sight sight;
    for (const auto& ref : machines_)
        if (ember::GameObject* go = onShow(ref)) sight.machine = go;
    for (const auto& ref : metal_)
        if (ember::GameObject* go = onShow(ref)) sight.metal.push_back(go);
    // A fallen enemy is plain to see; one that a bullet on its way will finish is not.
    for (const auto& ref : enemies_)
        if (ember::GameObject* go = onShow(ref); go && !go->GetComponent<Enemy>()->Died()) sight.enemies.push_back(go);
    for (const auto& ref : buttons_) {
        ember::GameObject* go = onShow(ref);
        const ember::Transform* parent = go ? go->transform().parent() : nullptr;
        if (parent && parent->gameObject().name() == "Upgrade Panel") sight.upgrades.push_back(go);
    }
    sight.start = index_.Active("Start Button");
    sight.next = index_.Active("Next Button");
    sight.joystick = index_.Active("Joystick");
    sight.crosshair = index_.Active("Crosshair");
    sight.balance = index_.Active("Balance");
    sight.pointer = index_.Active("Pointer Badge");
    // The start control may stay on screen once tapped; the upgrade panel leaving it says the level is under way.
    sight.panel = index_.Active("Upgrade Panel") != nullptr;
    if (!sight.panel) sight.start = nullptr;
    sight.fighting = index_.Active("Boss Fight UI") != nullptr;
    sight.melting = index_.Active("Gameplay UI") && !sight.fighting && !sight.panel && sight.joystick && sight.machine;
    return sight;
}

float AutoPlayer::Chance() { return std::uniform_real_distribution<float>(0.0f, 1.0f)(random_); }

void AutoPlayer::Act() {
    // A tap lands in one frame and lifts in the next.
    if (tapping_) {
        input_.Release(kFinger);
        tapping_ = false;
        return;
    }
    const float now = ember::Time::time();
    if (now < waitUntil_) return;
    const Skill hand = Skill::At(skill_, ember::Screen::width());
    const Sight sight = Look();
    // A finger lifted in this frame lands again in the next at the earliest.
    const bool next = sight.next && Pressable(*sight.next);
    if ((next || (sight.start && Pressable(*sight.start))) && input_.IsDown(kFinger)) return Lift();
    if (next) {
        // A moment to see how the level ended before moving on.
        if (endSeen_ < 0) endSeen_ = now;
        if (now - endSeen_ < 2.5f) return;
        endSeen_ = -1;
        return Tap(*sight.next, hand);
    }
    if (sight.start && Pressable(*sight.start)) {
        meltStarted_ = -1;
        if (!BuyUpgrade(sight, hand)) Tap(*sight.start, hand);
        return;
    }
    if (sight.melting) return Drive(sight, hand);
    if (sight.fighting && sight.crosshair) return Aim(sight, hand);
    fightStarted_ = -1;
    Lift();
}

// A tap, and a moment to see what it did before the next.
void AutoPlayer::Tap(ember::GameObject& control, const Skill& hand) {
    input_.Press(kFinger, Centre(control));
    tapping_ = true;
    waitUntil_ = ember::Time::time() + hand.reactionSeconds;
}

void AutoPlayer::Lift() {
    if (input_.IsDown(kFinger)) input_.Release(kFinger);
}

// The cheapest affordable upgrade, by the price on its button against the balance on screen.
bool AutoPlayer::BuyUpgrade(const Sight& sight, const Skill& hand) {
    float balance = 0;
    if (!ScreenText::FirstNumber(ScreenText::Of(sight.balance), balance)) return false;
    ember::GameObject* cheapest = nullptr;
    float lowest = std::numeric_limits<float>::infinity();
    for (ember::GameObject* button : sight.upgrades) {
        float price = 0;
        ember::GameObject* priceLabel = nullptr;
        for (const auto& ref : index_.All("Price"))
            if (ember::GameObject* go = ref.Get();
                go && go->activeInHierarchy() && go->transform().IsChildOf(button->transform()))
                priceLabel = go;
        if (!Pressable(*button) || !ScreenText::FirstNumber(ScreenText::Of(priceLabel), price) || price > balance ||
            price >= lowest)
            continue;
        lowest = price;
        cheapest = button;
    }
    if (!cheapest) return false;
    Tap(*cheapest, hand);
    return true;
}

// The metal gone for, else the nearest of what the player has seen on screen; the one just left only when
// nothing else is left.
ember::GameObject* AutoPlayer::NearestMetal(const Sight& sight) const {
    ember::GameObject* nearest = nullptr;
    ember::GameObject* left = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (ember::GameObject* metal : sight.metal) {
        if (metal->GetInstanceID() == target_) return metal;
        if (std::find(seen_.begin(), seen_.end(), metal->GetInstanceID()) == seen_.end()) continue;
        if (std::find(givenUp_.begin(), givenUp_.end(), metal->GetInstanceID()) != givenUp_.end()) continue;
        if (metal->GetInstanceID() == left_) {
            left = metal;
            continue;
        }
        const float d = Reach(*sight.machine, *metal);
        if (d < best) best = d, nearest = metal;
    }
    return nearest ? nearest : left;
}

// The heading nearest the straight one whose first stretch neither leaves the walkable ground nor runs into
// something that does not melt.
ember::Vector3 AutoPlayer::ClearHeading(const Sight& sight, ember::Vector3 from, ember::Vector3 to, bool& clear) {
    clear = true;
    ember::Vector3 straight = to - from;
    straight.y = 0;
    const float length = straight.magnitude();
    if (length < 1e-4f) return {};
    straight = straight / length;
    const float look = std::min(length, lookAhead_);
    const ember::Vector3 eye = from + ember::Vector3{0, 0.5f, 0};
    // How far the machine's whole width gets along a heading before something that does not melt.
    const auto freeRun = [&](ember::Vector3 heading) {
        const ember::Vector3 side = ember::Vector3{heading.z, 0, -heading.x} * kHalfWidth;
        float run = look;
        // The flanks are looked along from the machine's tail, so a corner beside it is seen too.
        const ember::Vector3 tail = eye - heading * kHalfLength;
        for (const ember::Vector3 origin : {eye, tail + side, tail - side}) {
            const float reach = origin == eye ? look : look + kHalfLength;
            // Every hit: the machine itself, pickups and metal would hide what lies behind them.
            for (const ember::RaycastHit& hit : ember::Physics::RaycastAll(ember::Ray(origin, heading), reach))
                if (hit.gameObject() && hit.gameObject() != sight.machine && !hit.collider->isTrigger() &&
                    !hit.gameObject()->GetComponent<Meltable>())
                    run = std::min(run, hit.distance - (reach - look));
        }
        ember::NavMeshHit ground;
        if (ember::NavMesh::hasMesh() && !ember::NavMesh::SamplePosition(from + heading * 1.5f, 0.3f, ground))
            return 0.0f;
        return run;
    };
    // The least turn that leaves the way clear round an obstacle on the side taken before, or it would waver
    // between the two ends of a wall; the other side only when this one is shut; with none clear, the heading
    // that runs farthest.
    ember::Vector3 best = straight;
    float bestRun = -1;
    for (const float side : {side_, -side_}) {
        for (const float step : {0.0f, 25.0f, 50.0f, 75.0f, 100.0f, 130.0f}) {
            const ember::Vector3 heading = ember::Quaternion::Euler(0, step * side, 0) * straight;
            const float run = freeRun(heading);
            if (run > bestRun + 0.05f) best = heading, bestRun = run;
            if (run < look) continue;
            if (step != 0) side_ = side;
            return heading;
        }
    }
    clear = false;
    return best;
}

float AutoPlayer::NextLook(const Skill& hand) {
    // No two looks come quite as quickly.
    return ember::Time::time() + hand.reactionSeconds * (0.8f + 0.4f * Chance());
}

ember::Vector2 AutoPlayer::Near(ember::Vector2 mark, float error) {
    const float angle = Chance() * 2.0f * ember::Mathf::PI;
    const float off = error * std::sqrt(Chance());
    return mark + ember::Vector2{ember::Mathf::Cos(angle), ember::Mathf::Sin(angle)} * off;
}

bool AutoPlayer::Slide(ember::Vector2 to, const Skill& hand) {
    const ember::Vector2 free =
        ember::Vector2::MoveTowards(thumb_, to, hand.dragPixelsPerSecond * ember::Time::deltaTime());
    thumb_ = {ember::Mathf::Clamp(free.x, 0.0f, static_cast<float>(ember::Screen::width())),
              ember::Mathf::Clamp(free.y, 0.0f, static_cast<float>(ember::Screen::height()))};
    input_.Press(kFinger, thumb_);
    return thumb_.x != free.x || thumb_.y != free.y;
}

void AutoPlayer::Drive(const Sight& sight, const Skill& hand) {
    const float now = ember::Time::time();
    if (meltStarted_ < 0) {
        meltStarted_ = now;
        target_ = left_ = 0;
        givenUp_.clear();
        seen_.clear();
        topSpeed_ = 0;
        lookedAt_ = now;
        lookedFrom_ = sight.machine->transform().position();
        progressSince_ = now;
        burningSince_ = -1;
        liftedUntil_ = 0;
        lookAt_ = NextLook(hand);
        return;
    }
    if (now < liftedUntil_) return;
    const ember::Vector2 stick = Centre(*sight.joystick);
    if (!input_.IsDown(kFinger)) {
        thumb_ = goal_ = stick;
        heldSince_ = now;
        input_.Press(kFinger, thumb_);
        return;
    }
    // A less able player lets go now and then to look round, and the machine stops meanwhile.
    if (now - heldSince_ > hand.holdSeconds) {
        liftedUntil_ = now + 2.0f * hand.reactionSeconds;
        lookAt_ = liftedUntil_;
        return Lift();
    }
    if (now >= lookAt_) {
        lookAt_ = NextLook(hand);
        Choose(sight, hand);
        Steer(sight, hand);
    }
    Slide(goal_, hand);
}

// What the player makes of the arena at a look: the metal it goes for until the next look, if any, and how far
// off its thumb will be meanwhile.
void AutoPlayer::Choose(const Sight& sight, const Skill& hand) {
    const float now = ember::Time::time();
    wobble_ = Near({}, hand.aimErrorPixels);
    // What has been on screen is remembered; what the camera never showed is not known to be there.
    if (const ember::Camera* camera = ember::Camera::main())
        for (const ember::GameObject* metal : sight.metal) {
            const ember::Vector3 p = camera->WorldToScreenPoint(metal->transform().position());
            if (p.z > 0 && p.x >= 0 && p.y >= 0 && p.x <= static_cast<float>(ember::Screen::width()) &&
                p.y <= static_cast<float>(ember::Screen::height()) &&
                std::find(seen_.begin(), seen_.end(), metal->GetInstanceID()) == seen_.end())
                seen_.push_back(metal->GetInstanceID());
        }
    // A less patient player leaves what is slow to melt for something else, and may come back to it.
    if (burningSince_ >= 0 && now - burningSince_ > hand.patienceSeconds) left_ = std::exchange(target_, 0);
    const ember::Vector3 at = sight.machine->transform().position();
    if (now > lookedAt_) topSpeed_ = std::max(topSpeed_, Distance(at, lookedFrom_) / (now - lookedAt_));
    lookedFrom_ = at;
    lookedAt_ = now;
    ember::GameObject* target = NearestMetal(sight);
    // With nothing else left, what was given up is tried again.
    if (!target && !givenUp_.empty()) {
        givenUp_.clear();
        target = NearestMetal(sight);
    }
    if (!target) {
        target_ = 0;
        return;
    }
    const float reach = Reach(*sight.machine, *target);
    const float burnt = target->GetComponent<Meltable>()->Burnt();
    if (target->GetInstanceID() != target_) {
        target_ = target->GetInstanceID();
        nearest_ = reach;
        burntSeen_ = burnt;
        progressSince_ = now;
        burningSince_ = -1;
    }
    // Coming nearer is progress, and near it the metal sagging under the fire; driving round beside it, or
    // pushed against a rim there, is none.
    if (reach < nearest_ - 0.5f || (reach < kFireReach && burnt > burntSeen_)) progressSince_ = now;
    nearest_ = std::min(nearest_, reach);
    burntSeen_ = burnt;
    if (reach < kFireReach) {
        if (burningSince_ < 0) burningSince_ = now;
    } else {
        burningSince_ = -1;
    }
    if (now - progressSince_ > kStuckSeconds) givenUp_.push_back(std::exchange(target_, 0));
}

// Where on the stick the thumb is to be until the next look: towards the metal chosen, round what stands in the
// way on the side taken, or with nothing known to melt where the badge points to more.
void AutoPlayer::Steer(const Sight& sight, const Skill& hand) {
    const ember::Vector2 stick = Centre(*sight.joystick);
    const ember::Joystick* joystick = sight.joystick->GetComponent<ember::Joystick>();
    const float radius = joystick && joystick->background() ? joystick->background()->screenRect().width * 0.5f : 0;
    // The way must be clear as far as the machine goes, as fast as it has been seen to go, before the next look
    // and the thumb's easing off after it.
    lookAhead_ = std::max(kLookAhead, topSpeed_ * (lookAt_ - ember::Time::time() + radius / hand.dragPixelsPerSecond) +
                                          kHalfLength);
    const auto target = std::find_if(sight.metal.begin(), sight.metal.end(),
                                     [this](const ember::GameObject* m) { return m->GetInstanceID() == target_; });
    const ember::Vector3 at = sight.machine->transform().position();
    ember::Vector3 heading;
    bool clear = true;
    if (target == sight.metal.end()) {
        if (!Roam(sight, at, heading, clear)) {
            goal_ = stick;
            return;
        }
    } else {
        heading = ClearHeading(sight, at, (*target)->transform().position(), clear);
    }
    const bool close = target != sight.metal.end() && Reach(*sight.machine, **target) < kFireReach;
    // The machine drives where it faces and turns only as it goes: a sharp turn is taken slowly, and so is a way
    // that is not clear.
    const ember::Vector3 facing = sight.machine->transform().forward();
    const bool turning = Flat(facing).normalized().x * heading.x + Flat(facing).normalized().y * heading.z < kSharpTurn;
    // A thumb errs in proportion to how far it pushes.
    goal_ = stick + (Flat(heading) * radius + wobble_) * (close || turning || !clear ? kCreep : hand.pushShare);
}

// Where the badge at the edge of the view points, on the ground: the way to metal out of sight.
bool AutoPlayer::Roam(const Sight& sight, ember::Vector3 at, ember::Vector3& heading, bool& clear) {
    const ember::Camera* camera = ember::Camera::main();
    if (!camera || !sight.pointer) return false;
    const ember::Ray ray = camera->ScreenPointToRay(Centre(*sight.pointer));
    if (ray.direction.y > -1e-3f) return false;
    const ember::Vector3 ground = ray.GetPoint((at.y - ray.origin.y) / ray.direction.y);
    heading = ClearHeading(sight, at, ground, clear);
    return true;
}

// The nearest enemy still standing, as the fight's view shows it (the one closest to the gun), and where on the
// screen its body is.
bool AutoPlayer::NearestEnemy(const Sight& sight, ember::Vector2& at) const {
    const ember::Camera* camera = ember::Camera::main();
    if (!camera) return false;
    const ember::Vector3 eye = camera->transform().position();
    float best = std::numeric_limits<float>::infinity();
    for (ember::GameObject* enemy : sight.enemies) {
        const float d = Distance(enemy->transform().position(), eye);
        if (d >= best) continue;
        best = d;
        const ember::Collider* body = enemy->GetComponentInChildren<ember::Collider>();
        const ember::Vector3 p = camera->WorldToScreenPoint(
            body ? body->bounds().center : enemy->transform().position() + ember::Vector3{0, 1, 0});
        at = {p.x, p.y};
    }
    return best < std::numeric_limits<float>::infinity();
}

// A finger held down and slid, as fast as the player's thumb goes, until the crosshair stands where the player last
// saw the nearest enemy, give or take its aim.
void AutoPlayer::Aim(const Sight& sight, const Skill& hand) {
    const float now = ember::Time::time();
    if (fightStarted_ < 0) {
        // The fight's view and its crosshair take a moment to take in.
        fightStarted_ = now;
        lookAt_ = now + hand.reactionSeconds * (1.0f + Chance());
        return;
    }
    if (now >= lookAt_) {
        lookAt_ = NextLook(hand);
        ember::Vector2 enemy;
        if (!NearestEnemy(sight, enemy)) return Lift();
        aimAt_ = Near(enemy, hand.aimErrorPixels);
    } else if (!input_.IsDown(kFinger)) {
        return;
    }
    if (!input_.IsDown(kFinger)) {
        thumb_ = Centre(*sight.crosshair);
        input_.Press(kFinger, thumb_);
        return;
    }
    // At the edge of the glass the thumb lifts, to land again on the crosshair at the next look.
    if (Slide(thumb_ + (aimAt_ - Centre(*sight.crosshair)), hand)) Lift();
}
