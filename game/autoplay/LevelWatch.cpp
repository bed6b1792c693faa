/*
 * Turns what is on screen after each frame into one result per level. Look takes a snapshot of
 * labels, panels and flying bullets, and AfterFrame sets it against the flight list kept from the
 * frame before to count shots and landings. A level opens on the first frame that is not waiting
 * at the start control, is timed at its end screen and goes out through Finish once. The members
 * playing_, endedAt_ and reported_ carry that progress between frames.
 */
#include "game/autoplay/LevelWatch.h"

#include "ember/core/Time.h"
#include "ember/core/World.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/reflect/FieldInfo.h"
#include "ember/reflect/FieldTraits.h"
#include "ember/spline/SplineFollower.h"
#include "game/autoplay/ScreenText.h"
#include "game/bossfight/Bullet.h"
#include "game/economy/PlayerEconomy.h"
#include "game/stage/StageManager.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace {

// The codec check proves the field is a plain float before the cast. An unknown name or another
// type reads as 0.
float Figure(ember::Object& object, std::string_view name) {
    const ember::FieldInfo* field = object.GetType().FindField(name);
    return field && field->codec == &ember::FieldCodecFor<float>::Instance()
               ? *static_cast<float*>(field->access(&object))
               : 0.0f;
}

} // namespace

// One frame's reading. The pointers are raw and used within that frame only; bullets are kept as
// instance ids, which can be compared with the next frame's.
struct LevelWatch::Screen {
    const ember::GameObject* levelText = nullptr;
    const ember::GameObject* loseText = nullptr;
    std::vector<int> flying;
    bool waiting = false;
    bool wellDone = false;
    bool won = false;
    bool lost = false;
};

// Look may ask only for names listed here, as the index throws on others.
LevelWatch::LevelWatch()
    : index_({"LevelText", "Lose Text", "Start Button", "Upgrade Panel", "Well Done", "Win UI", "Lose UI"}) {}

LevelWatch::Screen LevelWatch::Look() {
    // The bullets are gathered in the same walk as the names, so both lists go stale and are
    // refilled together.
    if (index_.Stale()) {
        shots_.clear();
        index_.Rebuild([this](ember::GameObject& go) {
            if (!go.GetComponent<Bullet>()) return;
            ember::ParticleSystem* trail = go.GetComponentInChildren<ember::ParticleSystem>(true);
            shots_.push_back({ember::Ref<ember::GameObject>(go),
                              ember::Ref<ember::SplineFollower>(go.GetComponent<ember::SplineFollower>()),
                              ember::Ref<ember::ParticleSystem>(trail)});
        });
    }
    Screen screen;
    screen.levelText = index_.Active("LevelText");
    screen.loseText = index_.Active("Lose Text");
    // Off the belt and trailing fire: on its way to an enemy.
    for (const Shot& shot : shots_) {
        const ember::GameObject* bullet = shot.bullet.Get();
        const ember::SplineFollower* belt = shot.belt.Get();
        const ember::ParticleSystem* trail = shot.trail.Get();
        // SetSplineComputer switches the follower on and DisableSpline switches it off, so an
        // enabled one means the bullet still rides the belt.
        if (!bullet || !bullet->activeInHierarchy() || !belt || belt->enabled()) continue;
        if (trail && trail->gameObject().activeInHierarchy() && trail->isPlaying())
            screen.flying.push_back(bullet->GetInstanceID());
    }
    // Before the start control is tapped the upgrade panel is on show with it.
    screen.waiting = index_.Active("Start Button") && index_.Active("Upgrade Panel");
    screen.wellDone = index_.Active("Well Done") != nullptr;
    screen.won = index_.Active("Win UI") != nullptr;
    screen.lost = index_.Active("Lose UI") != nullptr;
    return screen;
}

std::optional<LevelResult> LevelWatch::AfterFrame() {
    const Screen screen = Look();
    const double now = ember::Time::timeAsDouble();
    // An end screen left before the last bullets landed still counts.
    if (screen.waiting) {
        // The next frame without the start control opens a new level. Clearing the flight list
        // keeps old bullets from counting as landings there.
        playing_ = false;
        inFlight_.clear();
        return Finish();
    }
    // Stays true through the end screen, so a level opens only after a waiting frame, or on the
    // very first.
    if (!playing_) {
        playing_ = true;
        endedAt_ = -1;
        reported_ = false;
        // The level stays 0 if the label has no readable number.
        current_ = LevelResult{};
        // A float has no room for every level number there can be.
        ScreenText::FirstNumber(ScreenText::Of(screen.levelText), current_.level);
        startedAt_ = now;
    }
    // One sight of the verdict is enough; later frames without it do not take it back.
    current_.quotaReached = current_.quotaReached || screen.wellDone;
    // The bar shows only the share; the stage keeps the figures while the level lasts.
    if (!stage_ || !stage_->gameObject().activeInHierarchy())
        stage_ = ember::World::Current().FindObjectOfType<StageManager>();
    // Without a stage the last figures read are kept.
    if (StageManager* stage = stage_.Get()) {
        current_.melted = Figure(*stage, "meltedAmount");
        current_.quota = Figure(*stage, "meltedAmountToWin");
    }
    // With 7 and 8 flying before and 8 and 9 now, 9 counts as fired and 7 as landed. Both loops
    // need the old list, so it is replaced after them.
    for (const int bullet : screen.flying)
        if (std::find(inFlight_.begin(), inFlight_.end(), bullet) == inFlight_.end()) ++current_.fired;
    for (const int bullet : inFlight_)
        if (std::find(screen.flying.begin(), screen.flying.end(), bullet) == screen.flying.end()) ++current_.landed;
    inFlight_ = screen.flying;
    if (!(screen.won || screen.lost)) return Finish();
    // The first end-screen frame fixes outcome and duration: started at 100 and ended at 130.5
    // gives 30.5 seconds, though the result leaves two seconds later.
    if (endedAt_ < 0) {
        endedAt_ = now;
        current_.won = screen.won;
        current_.reason = screen.won ? std::string() : ScreenText::Of(screen.loseText);
        current_.seconds = now - startedAt_;
    }
    // Bullets on their way when the wave fell still land and pay.
    if (now - endedAt_ < kSettleSeconds) return std::nullopt;
    return Finish();
}

std::optional<LevelResult> LevelWatch::Finish() {
    // No end screen seen, or a result already handed out, gives nothing.
    if (endedAt_ < 0 || reported_) return std::nullopt;
    reported_ = true;
    // The balance is read last, so it includes what late bullets paid.
    if (const auto* economy = ember::World::Current().FindObjectOfType<Orvane::Game::PlayerEconomy>())
        current_.balance = economy->GetMoney();
    return current_;
}
