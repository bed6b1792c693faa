/*
 * Steers the volume of a looping AudioSource each frame from two conditions: the game being in its
 * Playing state and the Player's fire touching something. Awake fetches both partners, and Update
 * then moves the volume towards its goal. The loudness so far is read back from the source itself,
 * so a change of goal midway carries on from there.
 */
#include "game/stage/FireSound.h"

#include "ember/core/ContentRules.h"
#include "ember/core/Time.h"
#include "ember/math/Mathf.h"
#include "game/flow/GameManager.h"

EMBER_DEFINE_TYPE(FireSound)

void FireSound::Describe(ember::TypeBuilder<FireSound>& type) {
    EMBER_FIELD(type, Editor, meltingVolume, "the loop's volume while the fire melts something, 0 to 1");
    EMBER_FIELD(type, Editor, riseTime, "seconds the loop takes to swell to meltingVolume");
    EMBER_FIELD(type, Editor, fallTime, "seconds the loop takes to fade to silence");
    EMBER_FIELD(type, Runtime, player);
    EMBER_FIELD(type, Runtime, source);
    type.NeedsAbove<Player>().NeedsBeside<ember::AudioSource>();
    ember::ContentRules::Add(type, [](const FireSound& sound, ember::RuleReport& report) {
        // Written as a negated range so that NaN, which fails both comparisons, is reported too.
        if (!(sound.meltingVolume >= 0 && sound.meltingVolume <= 1)) report.Fail("meltingVolume", "must be 0..1");
        if (!(sound.riseTime >= 0)) report.Fail("riseTime", "must be 0 or more");
        if (!(sound.fallTime >= 0)) report.Fail("fallTime", "must be 0 or more");
    });
}

void FireSound::Awake() {
    player = GetComponentInParent<Player>();
    source = GetComponent<ember::AudioSource>();
    source->SetVolume(0);
}

void FireSound::Update() {
    const bool melting =
        Orvane::Core::GameManager::Instance()->GameState() == Orvane::Core::GameState::Playing && player->Melting();
    const float target = melting ? meltingVolume : 0.0f;
    // The step is a whole meltingVolume per span: with 0.4 over 0.25 s the volume climbs 1.6 a
    // second, over 0.6 s it falls about 0.67 a second.
    const float span = melting ? riseTime : fallTime;
    const float volume = source->volume();
    if (volume == target) return;
    // A span of 0 jumps straight there.
    source->SetVolume(
        span > 0 ? ember::Mathf::MoveTowards(volume, target, meltingVolume / span * ember::Time::deltaTime()) : target);
}
