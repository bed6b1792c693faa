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

namespace meltfire {

namespace {

constexpr int kFinger = 1;
// How far the finger pushes the stick, in stick radii: full speed, or a creep that still turns the machine.
constexpr float kFull = 0.95f;
// The fire reaches about this far past the machine's nose; nearer than this, the machine only creeps and turns.
constexpr float kFireReach = 2.3f;
constexpr float kCreep = 0.16f;
// The cosine of the turn from the machine's facing beyond which it slows to a creep.
constexpr float kSharpTurn = 0.8f;
// How far ahead the way must be clear.
constexpr float kLookAhead = 2.0f;
// Half the machine's width with a margin, for looking past obstacles.
constexpr float kHalfWidth = 0.75f;
constexpr float kHalfLength = 0.8f;
// A target the machine has not come nearer to in this long is out of reach for now.
constexpr float kStuckSeconds = 2.5f;

ember::Vector2 Centre(const ember::GameObject& control) {
    return control.GetComponent<ember::RectTransform>()->screenRect().center();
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
    : index_({"Start Button", "Next Button", "Joystick", "Crosshair", "Timer", "Balance", "Gameplay UI",
              "Boss Fight UI", "Upgrade Panel", "Price"}),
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
    sight.timer = index_.Active("Timer");
    sight.balance = index_.Active("Balance");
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
    const Sight sight = Look();
    // A finger lifted in this frame lands again in the next at the earliest.
    const bool next = sight.next && Pressable(*sight.next);
    if ((next || (sight.start && Pressable(*sight.start))) && input_.IsDown(kFinger)) return Lift();
    if (next) {
        // A moment to see how the level ended before moving on.
        if (endSeen_ < 0) endSeen_ = now;
        if (now - endSeen_ < 2.5f) return;
        endSeen_ = -1;
        return Tap(*sight.next);
    }
    if (sight.start && Pressable(*sight.start)) {
        meltStarted_ = -1;
        if (!BuyUpgrade(sight)) Tap(*sight.start);
        return;
    }
    if (sight.melting) return Drive(sight);
    if (sight.fighting && sight.crosshair) return Aim(sight);
    fightStarted_ = -1;
    Lift();
}

void AutoPlayer::Tap(ember::GameObject& control) {
    input_.Press(kFinger, Centre(control));
    tapping_ = true;
}

void AutoPlayer::Lift() {
    if (input_.IsDown(kFinger)) input_.Release(kFinger);
}

// The cheapest affordable upgrade, by the price on its button against the balance on screen.
bool AutoPlayer::BuyUpgrade(const Sight& sight) {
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
    Tap(*cheapest);
    return true;
}

ember::GameObject* AutoPlayer::NearestMetal(const Sight& sight) const {
    ember::GameObject* nearest = nullptr;
    float best = std::numeric_limits<float>::infinity();
    for (ember::GameObject* metal : sight.metal) {
        if (metal->GetInstanceID() == target_) return metal;
        if (std::find(givenUp_.begin(), givenUp_.end(), metal->GetInstanceID()) != givenUp_.end()) continue;
        const float d = Reach(*sight.machine, *metal);
        if (d < best) best = d, nearest = metal;
    }
    return nearest;
}

// The heading nearest the straight one whose first stretch neither leaves the walkable ground nor runs into
// something that does not melt.
ember::Vector3 AutoPlayer::ClearHeading(const Sight& sight, ember::Vector3 from, ember::Vector3 to) {
    ember::Vector3 straight = to - from;
    straight.y = 0;
    const float length = straight.magnitude();
    if (length < 1e-4f) return {};
    straight = straight / length;
    const float look = std::min(length, kLookAhead);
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
    // The least turn that leaves the way clear, round an obstacle on the side taken before, or it would waver
    // between the two; with none clear, the heading that runs farthest.
    ember::Vector3 best = straight;
    float bestRun = -1;
    for (const float step : {0.0f, 25.0f, -25.0f, 50.0f, -50.0f, 75.0f, -75.0f, 100.0f, -100.0f, 130.0f, -130.0f}) {
        const float turn = step * side_;
        const ember::Vector3 heading = ember::Quaternion::Euler(0, turn, 0) * straight;
        const float run = freeRun(heading);
        if (run > bestRun + 0.05f) best = heading, bestRun = run;
        if (run < look) continue;
        if (turn != 0) side_ = turn > 0 ? 1.0f : -1.0f;
        return heading;
    }
    return best;
}

bool AutoPlayer::Stuck(ember::Vector3 at) {
    const float now = ember::Time::time();
    if (Distance(at, progressFrom_) > 0.5f) {
        progressFrom_ = at;
        progressSince_ = now;
        return false;
    }
    return now - progressSince_ > kStuckSeconds;
}

void AutoPlayer::Drive(const Sight& sight) {
    const float now = ember::Time::time();
    if (meltStarted_ < 0) {
        meltStarted_ = now;
        meltSeconds_ = ScreenText::Clock(ScreenText::Of(sight.timer));
        target_ = 0;
        givenUp_.clear();
        progressSince_ = now;
    }
    // A less able player loses heart before the timer runs out and lets go of the stick.
    if (now - meltStarted_ > skill_ * meltSeconds_) return Lift();
    ember::GameObject* target = NearestMetal(sight);
    if (!target) return Lift();
    const ember::Vector3 at = sight.machine->transform().position();
    if (target->GetInstanceID() != target_) {
        target_ = target->GetInstanceID();
        progressFrom_ = at;
        progressSince_ = now;
        // Picking the next one takes a less able player a moment.
        if (skill_ < 1.0f) {
            Lift();
            waitUntil_ = now + (1.0f - skill_) * 0.6f * Chance();
            return;
        }
    }
    const bool close = Reach(*sight.machine, *target) < kFireReach;
    if (!close && Stuck(at)) {
        givenUp_.push_back(target_);
        target_ = 0;
        return Lift();
    }
    if (close) progressSince_ = now;
    const ember::Vector3 heading = ClearHeading(sight, at, target->transform().position());
    const ember::Vector2 stick = Centre(*sight.joystick);
    if (!input_.IsDown(kFinger)) {
        input_.Press(kFinger, stick);
        return;
    }
    const ember::Joystick* joystick = sight.joystick->GetComponent<ember::Joystick>();
    const float radius = joystick && joystick->background() ? joystick->background()->screenRect().width * 0.5f : 0;
    // The machine drives where it faces and turns only as it goes: a sharp turn is taken slowly.
    const ember::Vector3 facing = sight.machine->transform().forward();
    const bool turning = Flat(facing).normalized().x * heading.x + Flat(facing).normalized().y * heading.z < kSharpTurn;
    input_.Press(kFinger, stick + Flat(heading) * (radius * (close || turning ? kCreep : kFull)));
}

// The nearest enemy still standing, and where on the screen its body is.
bool AutoPlayer::NearestEnemy(const Sight& sight, int& id, ember::Vector2& at) const {
    const ember::Camera* camera = ember::Camera::main();
    if (!camera || !sight.machine) return false;
    const ember::Vector3 machine = sight.machine->transform().position();
    float best = std::numeric_limits<float>::infinity();
    for (ember::GameObject* enemy : sight.enemies) {
        const float d = Distance(enemy->transform().position(), machine);
        if (d >= best) continue;
        best = d;
        id = enemy->GetInstanceID();
        const ember::Collider* body = enemy->GetComponentInChildren<ember::Collider>();
        const ember::Vector3 p = camera->WorldToScreenPoint(
            body ? body->bounds().center : enemy->transform().position() + ember::Vector3{0, 1, 0});
        at = {p.x, p.y};
    }
    return best < std::numeric_limits<float>::infinity();
}

// A finger held down and dragged, a part of the way each frame, from the crosshair towards the nearest enemy. A
// less able player starts later, drags slower and is off by more.
void AutoPlayer::Aim(const Sight& sight) {
    const float now = ember::Time::time();
    if (fightStarted_ < 0) {
        fightStarted_ = now;
        waitUntil_ = now + (1.0f - skill_) * 1.5f * (0.5f + Chance());
        return;
    }
    int id = 0;
    ember::Vector2 target;
    if (!NearestEnemy(sight, id, target)) return Lift();
    const float width = static_cast<float>(ember::Screen::width());
    if (id != enemy_ || now >= missUntil_) {
        enemy_ = id;
        const float angle = Chance() * 2.0f * ember::Mathf::PI;
        const float off = (1.0f - skill_) * 0.09f * width * std::sqrt(Chance());
        miss_ = {ember::Mathf::Cos(angle) * off, ember::Mathf::Sin(angle) * off};
        missUntil_ = now + 0.4f;
    }
    if (!input_.IsDown(kFinger)) {
        finger_ = Centre(*sight.crosshair);
        input_.Press(kFinger, finger_);
        return;
    }
    const float follow = 0.12f + 0.25f * skill_;
    finger_ = finger_ + (target + miss_ - Centre(*sight.crosshair)) * follow;
    input_.Press(kFinger, finger_);
}

} // namespace meltfire
