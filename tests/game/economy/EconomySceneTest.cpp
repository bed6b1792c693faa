// The wallet and the upgrade panel as the game scene holds them: a fresh store shows 0 and three upgrades at
// "Lvl 1", a tap on an affordable button buys through the input layer, and balance and levels come back when the
// game starts again on the same store.
#include "ember/content/ContentLoader.h"
#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "ember/input/Input.h"
#include "ember/input/ScriptedInput.h"
#include "ember/prefs/Prefs.h"
#include "ember/ui/Button.h"
#include "ember/ui/RectTransform.h"
#include "ember/ui/Text.h"
#include "game/economy/IncrementalUpgrade.h"
#include "game/economy/PlayerEconomy.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Orvane::Game::PlayerEconomy;
using Orvane::Game::Upgrade::IncrementalUpgrade;

constexpr double kFrame = 1.0 / 60;

class EconomySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("meltfire-economy-" + std::to_string(::getpid()));
        // A directory left behind by an earlier process with the same id would hold saved money
        // and levels, and the store would not be fresh.
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // One run of the game: the store opened from the data dir, the game scene loaded and its first frame played.
    struct Run {
        explicit Run(const fs::path& dir) {
            // The store is opened before the scene loads, so that the wallet and the upgrades find
            // their saved values when they start.
            ember::Prefs::Open(dir / "prefs.sqlite3");
            // The scene's tags and layers are the project's.
            ember::ContentLoader::LoadProjectSettings(fs::path(MELTFIRE_SOURCE_DIR) / "content");
            ember::ContentLoader loader(fs::path(MELTFIRE_SOURCE_DIR) / "content");
            loader.LoadScene("scenes/Game.json");
            // A scene with load errors ends the test here, rather than failing later on a missing
            // label or button.
            loader.ThrowIfErrors();
            world.Step(kFrame);
        }
        // Upgrades are looked up by the name they are stored under, not by their position in the
        // panel. An unknown name throws.
        const IncrementalUpgrade::Pair& Pair(const std::string& store) const {
            for (const IncrementalUpgrade::Pair& pair : Panel().upgrades)
                if (pair.Key->Name == store) return pair;
            throw std::invalid_argument("no upgrade " + store);
        }
        std::string Row(const std::string& store) const {
            const UpgradeButton& controls = Pair(store).Value;
            // A row joins what the player sees into one string, such as "Lvl 1 $100 greyed", so
            // level, price and button state are compared together.
            return controls.LevelText->text() + " " + controls.PriceText->text() +
                   (controls.Button->interactable() ? " pressable" : " greyed");
        }
        std::vector<std::string> Rows() const { return {Row("MachineLevel"), Row("FireDamage"), Row("StageTime")}; }
        std::string Wallet() const {
            for (const ember::Text* text : world.FindObjectsOfType<ember::Text>())
                if (text->gameObject().name() == "Balance") return text->text();
            return "no wallet label";
        }
        const IncrementalUpgrade& Panel() const { return *world.FindObjectOfType<IncrementalUpgrade>(); }
        void Tap(const std::string& store) {
            const ember::Vector2 centre =
                Pair(store).Value.Button->GetComponent<ember::RectTransform>()->screenRect().center();
            // The press and the release each get a frame of their own, so the input layer sees the
            // finger go down and come up on the button. The point is the centre of the button's
            // rectangle on screen.
            script.Press(1, centre);
            world.Step(kFrame);
            script.Release(1);
            world.Step(kFrame);
        }

        testing_support::TestWorld world;
        ember::ScriptedInput& script = ember::Input::UseSource<ember::ScriptedInput>();
    };

    fs::path dir;
};

using Rows = std::vector<std::string>;

TEST_F(EconomySceneTest, AFreshStoreShowsZeroAndLevelOnePricesThenATapBuysAndARestartKeepsIt) {
    {
        // The inner block ends the first run, world included, before the second one opens the same
        // store.
        Run run(dir);
        EXPECT_EQ(run.Wallet(), "0");
        EXPECT_EQ(run.Rows(), (Rows{"Lvl 1 $100 greyed", "Lvl 1 $75 greyed", "Lvl 1 $60 greyed"}));
        // No frame is played between this call and the check, so the buttons have to react to the
        // change of balance itself.
        PlayerEconomy::Instance()->AddMoney(200);
        EXPECT_EQ(run.Rows(), (Rows{"Lvl 1 $100 pressable", "Lvl 1 $75 pressable", "Lvl 1 $60 pressable"}));
        run.Tap("FireDamage");
        EXPECT_EQ(PlayerEconomy::Instance()->GetMoney(), 125.f);
        // 200 less 75 leaves 125, which still covers the new price of 112.5, so the button stays
        // pressable.
        EXPECT_EQ(run.Rows(), (Rows{"Lvl 1 $100 pressable", "Lvl 2 $112.5 pressable", "Lvl 1 $60 pressable"}));
        run.Tap("StageTime");
        // 125 less 60 leaves 65, below the three prices now shown. The two upgrades that were not
        // bought must turn grey as well.
        EXPECT_EQ(run.Rows(), (Rows{"Lvl 1 $100 greyed", "Lvl 2 $112.5 greyed", "Lvl 2 $100 greyed"}));
        run.Tap("MachineLevel");
        EXPECT_EQ(PlayerEconomy::Instance()->GetMoney(), 65.f) << "a greyed button takes no tap";
    }
    // The second run shares nothing with the first but the directory, so the balance and the
    // levels below have to come from the store.
    Run again(dir);
    EXPECT_EQ(again.Wallet(), "65");
    EXPECT_EQ(again.Rows(), (Rows{"Lvl 1 $100 greyed", "Lvl 2 $112.5 greyed", "Lvl 2 $100 greyed"}));
}

} // namespace
