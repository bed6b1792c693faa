// Upgrades bought in the game scene as it ships, on the start screen of level 1 with money saved: each shows what
// it bought in the frame of the tap (the timer a second longer, the next machine model, the hotter fire) and makes
// it move (the timer and the machine pop, the fire flares), and a won level, which takes every upgrade back to its
// first level, takes the fire's damage back with it. Without the money, a tap on an upgrade shakes it and the
// wallet and sounds its refusal.
#include "ember/audio/AudioSource.h"
#include "ember/core/World.h"
#include "ember/particles/ParticleSystem.h"
#include "ember/prefs/Prefs.h"
#include "ember/ui/RectTransform.h"
#include "ember/ui/Text.h"
#include "game/framework/variables/FloatReference.h"
#include "game/stage/Player.h"
#include "game/stage/StageManager.h"

#include "support/Fields.h"
#include "support/GameScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

class UpgradePurchaseTest : public testing_support::GameSceneFixture {
protected:
    virtual float Balance() const { return 1000; }
    void Save() override { ember::Prefs::SetFloat("Player Currency", Balance()); }

    std::string Label(const std::string& name) { return Object(name).GetComponent<ember::Text>()->text(); }
    bool Swollen(const std::string& name) { return Object(name).transform().localScale().x > 1.05f; }
    float FireDamage() { return testing_support::Field<FloatReference>(Machine(), "damage").Value(); }
    Player& Machine() { return *Object("Machine").GetComponent<Player>(); }
    std::string Model() {
        for (const char* model : {"Model1", "Model2", "Model3", "Model4"})
            if (testing_support::ShownObject(world, model)) return model;
        return "none";
    }
};

TEST_F(UpgradePurchaseTest, EachUpgradeShowsWhatItBoughtInTheFrameOfTheTap) {
    const struct {
        const char* button;
        std::function<std::string()> shows;
        std::string before;
        std::string after;
        std::function<bool()> moves;
    } table[] = {
        {"Time Upgrade", [this] { return Label("Timer"); }, "0:45", "0:46", [this] { return Swollen("Timer"); }},
        {"Machine Upgrade", [this] { return Model(); }, "Model1", "Model2", [this] { return Swollen("Hull"); }},
        {"Fire Upgrade", [this] { return std::to_string(FireDamage()); }, std::to_string(4.0f), std::to_string(6.0f),
         [this] { return Object("Fire Flare").GetComponent<ember::ParticleSystem>()->particleCount() > 0; }},
    };
    for (const auto& row : table) {
        EXPECT_EQ(row.shows(), row.before) << row.button;
        Tap(row.button);
        EXPECT_EQ(row.shows(), row.after) << row.button;
        Frame(5);
        EXPECT_TRUE(row.moves()) << row.button;
        EXPECT_TRUE(Swollen(row.button)) << row.button << " pops under the finger";
        Frame(30);
    }
}

TEST_F(UpgradePurchaseTest, AWonLevelTakesTheFireBackToItsFirstLevel) {
    Tap("Fire Upgrade");
    ASSERT_FLOAT_EQ(FireDamage(), 6.0f);
    Tap("Start Button");
    StageManager::Instance()->WinLevel();
    Frame();
    Tap("Next Button");
    Frame(2);
    EXPECT_EQ(Label("LevelText"), "Level 2");
    EXPECT_EQ(Label("Level"), "Lvl 1") << "the panel's first button, back at its first level";
    EXPECT_FLOAT_EQ(FireDamage(), 4.0f);
}

class UpgradeRefusalTest : public UpgradePurchaseTest {
protected:
    float Balance() const override { return 10; }
};

TEST_F(UpgradeRefusalTest, ATapOnAnUpgradeTheWalletCannotPayShakesItAndTheWalletAndSoundsARefusal) {
    const auto at = [this](const char* name) {
        return Object(name).GetComponent<ember::RectTransform>()->anchoredPosition();
    };
    const ember::Vector2 button = at("Fire Upgrade"), wallet = at("Wallet");
    EXPECT_FALSE(Object("Refuse Source").GetComponent<ember::AudioSource>()->isPlaying());
    Tap("Fire Upgrade");
    Frame(2);
    EXPECT_NE(at("Fire Upgrade"), button);
    EXPECT_NE(at("Wallet"), wallet);
    EXPECT_TRUE(Object("Refuse Source").GetComponent<ember::AudioSource>()->isPlaying());
    EXPECT_FLOAT_EQ(FireDamage(), 4.0f) << "and it bought nothing";
    Frame(60);
    EXPECT_EQ(at("Fire Upgrade"), button) << "at rest where it was";
    EXPECT_EQ(at("Wallet"), wallet);
}

} // namespace
