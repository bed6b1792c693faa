// The upgrade panel, loaded from content: labels and prices from the stored levels, buttons pressable only when
// affordable, a purchase paid first and announced after the refresh, "MAX" where an upgrade stops, hidden
// during play, reset by a win and kept by a loss.
#include "support/Fields.h"

#include "ember/content/ContentLoader.h"
#include "ember/core/GameObject.h"
#include "ember/core/ResponseList.h"
#include "ember/core/World.h"
#include "ember/prefs/Prefs.h"
#include "ember/ui/Button.h"
#include "ember/ui/Text.h"
#include "game/economy/IncrementalUpgrade.h"
#include "game/economy/PlayerEconomy.h"
#include "game/framework/events/EventManager.h"
#include "game/framework/events/GameEventListener.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Orvane::Core::EventManager;
using Orvane::Game::PlayerEconomy;
using Orvane::Game::Upgrade::IncrementalUpgrade;
using testing_support::Field;

// Rooted in the source tree through a build-time macro, so the fixtures do not have to be copied
// next to the test binary.
const std::filesystem::path kFixtures = std::filesystem::path(MELTFIRE_SOURCE_DIR) / "tests/game/economy/fixtures";

// Drives a panel loaded from a scene file. Levels and balance a test wants in the store must be
// written before or by Load, since that is when the panel reads them; until Load has run `panel`
// is null, and Pair, Row, Shown and Press all read through it.
class UpgradePanelTest : public ::testing::Test {
protected:
    void Load(float balance = 0) {
        // Stored ahead of the scene so the first refresh already sees it. With 0 nothing is
        // written, which leaves the balance entry missing as on a first run.
        if (balance != 0) ember::Prefs::SetFloat(PlayerEconomy::CurrencyKey, balance);
        ember::ContentLoader loader(kFixtures);
        loader.LoadScene("scenes/Panel.json");
        ASSERT_EQ(loader.errors(), std::vector<std::string>{});
        panel = world.FindObjectOfType<IncrementalUpgrade>();
        ASSERT_NE(panel, nullptr);
        // The probe writes down the Machine row and the stored Machine level at the moment the
        // event reaches it. That makes the order of a purchase visible: an event raised before the
        // refresh or before the store was written would record the old text or the old level.
        for (GameEventListener* listener : world.FindObjectsOfType<GameEventListener>())
            if (listener->gameObject().name() == "Upgrade Probe")
                Field<ember::ResponseList>(*listener, "Response").AddListener([this] {
                    announced.push_back(Row("Machine") + " stored " + std::to_string(ember::Prefs::GetInt("Machine")));
                });
        world.Step(1.0 / 60);
    }
    const IncrementalUpgrade::Pair& Pair(const std::string& button) const {
        for (const IncrementalUpgrade::Pair& pair : panel->upgrades)
            if (pair.Value.Button->gameObject().name() == button) return pair;
        // A reference has to be returned, so an unknown name cannot yield an empty result, and
        // gtest's ASSERT macros do not work in a function that returns a value. Throwing fails the
        // test with the wrong name in the message.
        throw std::invalid_argument("no upgrade button " + button);
    }
    // What the player sees on one button: its level, its price (when shown), pressable or greyed.
    std::string Row(const std::string& button) const {
        const UpgradeButton& controls = Pair(button).Value;
        std::string row = controls.LevelText->text();
        // A hidden price is left out of the row, which is how "MAX greyed" differs from "Lvl 1
        // $100 greyed".
        if (controls.PriceText->gameObject().activeSelf()) row += " " + controls.PriceText->text();
        return row + (controls.Button->interactable() ? " pressable" : " greyed");
    }
    std::vector<std::string> Shown() const { return {Row("Machine"), Row("Fire"), Row("Time")}; }
    // True means the button took the press, not that anything was bought: a press the wallet
    // refuses still returns true.
    bool Press(const std::string& button) { return Pair(button).Value.Button->Press(); }
    static ember::Ref<PlayerEconomy> Wallet() { return PlayerEconomy::Instance(); }

    testing_support::TestWorld world;
    IncrementalUpgrade* panel = nullptr;
    std::vector<std::string> announced;
};

using Rows = std::vector<std::string>;

TEST_F(UpgradePanelTest, AFreshStoreShowsLevelOneAtLevelZeroPricesAndFollowsTheBalance) {
    Load();
    EXPECT_EQ(Shown(), (Rows{"Lvl 1 $100 greyed", "Lvl 1 $100 greyed", "Lvl 1 $50 greyed"}));
    // The default of -1 tells a stored 0 from a missing entry, so this also proves that loading
    // the panel created all three.
    for (const char* name : {"Machine", "Fire", "Time"}) EXPECT_EQ(ember::Prefs::GetInt(name, -1), 0) << name;
    // 50 meets the Time price exactly, and an equal balance is enough. No frame is stepped before
    // the rows are read, so the refresh has to happen inside AddMoney.
    Wallet()->AddMoney(50);
    EXPECT_EQ(Shown(), (Rows{"Lvl 1 $100 greyed", "Lvl 1 $100 greyed", "Lvl 1 $50 pressable"}))
        << "the change event re-checks affordability";
    Wallet()->AddMoney(50);
    EXPECT_EQ(Shown(), (Rows{"Lvl 1 $100 pressable", "Lvl 1 $100 pressable", "Lvl 1 $50 pressable"}));
    // gtest evaluates the streamed message only when the check fails, so front() is not called on
    // an empty log.
    EXPECT_TRUE(world.log.entries.empty()) << world.log.entries.front().message;
}

TEST_F(UpgradePanelTest, APurchaseSpendsTheExactBalanceRaisesTheLevelAndAnnouncesAfterTheRefresh) {
    Load(100);
    ASSERT_TRUE(Press("Machine"));
    EXPECT_EQ(Wallet()->GetMoney(), 0.f);
    EXPECT_EQ(ember::Prefs::GetInt("Machine"), 1);
    EXPECT_EQ(Shown(), (Rows{"Lvl 2 $200 greyed", "Lvl 1 $100 greyed", "Lvl 1 $50 greyed"}));
    // One entry, holding the new label, the new price and the stored level 1: the probe ran once,
    // after both the store and the panel were up to date.
    EXPECT_EQ(announced, (std::vector<std::string>{"Lvl 2 $200 greyed stored 1"}));
}

TEST_F(UpgradePanelTest, ARefusedPaymentChangesNothing) {
    Load(99.5f);
    // At 99.5 the panel has greyed this $100 button. Forcing it on lets the press reach the
    // payment, which is the step under test.
    Pair("Fire").Value.Button->SetInteractable(true);
    // Taken after the button was forced on, so it holds "pressable" for Fire. A refresh would grey
    // the button again, so equal rows afterwards also show that the refused payment triggered
    // none.
    const Rows before = Shown();
    EXPECT_TRUE(Press("Fire")) << "the button takes the press; the wallet refuses it";
    EXPECT_EQ(Shown(), before);
    EXPECT_EQ(Wallet()->GetMoney(), 99.5f);
    EXPECT_EQ(ember::Prefs::GetInt("Fire"), 0);
    EXPECT_TRUE(announced.empty());
}

TEST_F(UpgradePanelTest, EachUpgradeStopsAtItsMaximumWhateverTheBalance) {
    Load(1000);
    EXPECT_TRUE(Press("Time"));
    EXPECT_EQ(Row("Time"), "MAX greyed") << "maxLevel 1: one purchase";
    EXPECT_TRUE(Press("Machine"));
    EXPECT_TRUE(Press("Machine"));
    EXPECT_EQ(Row("Machine"), "MAX greyed") << "three prices: two purchases, the last price never charged";
    // Greyed at the maximum, the button no longer takes the press. The sum below therefore has 50
    // for Time and 100 and 200 for Machine, leaving 650, and three purchases are announced, not
    // four.
    EXPECT_FALSE(Press("Machine"));
    EXPECT_EQ(Wallet()->GetMoney(), 1000.f - 50 - 100 - 200);
    EXPECT_EQ(Row("Fire"), "Lvl 1 $100 pressable");
    EXPECT_EQ(announced.size(), 3u);
}

TEST_F(UpgradePanelTest, AWinResetsEveryUpgradeAndTheShownPanelPricesLevelZeroAgain) {
    Load(1000);
    Press("Time");
    Press("Fire");
    Press("Fire");
    EventManager::StartLevel(1);
    EXPECT_FALSE(panel->gameObject().activeSelf()) << "hidden during play";
    EventManager::SuccessLevel(1);
    // Checked before CreateNextLevel, so it is the win that resets the store and not the panel
    // being shown again.
    for (const char* name : {"Machine", "Fire", "Time"}) EXPECT_EQ(ember::Prefs::GetInt(name, -1), 0) << name;
    EventManager::CreateNextLevel();
    ASSERT_TRUE(panel->gameObject().activeSelf());
    // The purchases cost 50, 100 and 150, so 700 is left and every level 0 price is within reach.
    EXPECT_EQ(Shown(), (Rows{"Lvl 1 $100 pressable", "Lvl 1 $100 pressable", "Lvl 1 $50 pressable"}))
        << "the price hidden at the maximum is back";
}

TEST_F(UpgradePanelTest, ALossKeepsTheLevels) {
    Load(1000);
    Press("Fire");
    Press("Time");
    EventManager::StartLevel(1);
    EventManager::FailLevel(1);
    EventManager::CreateNextLevel();
    EXPECT_EQ(Shown(), (Rows{"Lvl 1 $100 pressable", "Lvl 2 $150 pressable", "MAX greyed"}));
}

TEST_F(UpgradePanelTest, StoredLevelsNoPriceServesShowWithoutBreakingThePanel) {
    // Machine has three prices, so its top level is 2 and 9 plays as "MAX"; a negative level plays
    // as 0.
    ember::Prefs::SetInt("Machine", 9);
    ember::Prefs::SetInt("Fire", -4);
    Load(1000);
    EXPECT_EQ(Shown(), (Rows{"MAX greyed", "Lvl 1 $100 pressable", "Lvl 1 $50 pressable"}));
    ASSERT_EQ(world.log.entries.size(), 2u);
    for (const auto& [entry, name] :
         {std::pair{world.log.entries[0], "Machine"}, std::pair{world.log.entries[1], "Fire"}}) {
        EXPECT_EQ(entry.type, ember::LogType::Warning);
        EXPECT_NE(entry.message.find(name), std::string::npos) << entry.message;
    }
    // The two repairs differ: a negative level is overwritten with 0, while one that is too high
    // is only read as the maximum and stays in the store.
    EXPECT_EQ(ember::Prefs::GetInt("Fire", -1), 0);
    EXPECT_EQ(ember::Prefs::GetInt("Machine", -1), 9) << "kept for content that may allow more";
}

// "Lvl" shows the next level: a stored level at the top of the ints plays as the top one, at its end.
TEST_F(UpgradePanelTest, AStoredLevelAtTheTopOfTheIntsShowsAsTheLastLevelNotAWrappedOne) {
    ember::Prefs::SetInt("Fire", INT_MAX);
    Load(1000);
    EXPECT_EQ(Row("Fire"), "MAX greyed");
    EXPECT_FALSE(Press("Fire"));
    EXPECT_EQ(Wallet()->GetMoney(), 1000);
}

TEST_F(UpgradePanelTest, TwoUpgradesOfOnePanelMayNotShareAName) {
    // Load is not used here because it asserts that the scene has no errors. The scene is given as
    // text, while its upgrade assets still come from the fixtures folder.
    ember::ContentLoader loader(kFixtures);
    loader.LoadSceneText("scenes/Twins.json", R"({"objects": [{"name": "Panel", "components": [
        {"type": "IncrementalUpgrade", "upgrades": [{"Key": {"asset": "assets/upgrades/Fire"}},
            {"Key": {"asset": "assets/upgrades/Machine"}}, {"Key": {"asset": "assets/upgrades/MachineTwin"}}]}]}]})");
    ASSERT_EQ(loader.errors().size(), 1u);
    // A level is stored under the upgrade's Name, so two upgrades sharing one would overwrite each
    // other. The error points at the later of the two, index 2, and quotes the shared name.
    EXPECT_NE(loader.errors().front().find("upgrades[2].Key"), std::string::npos) << loader.errors().front();
    EXPECT_NE(loader.errors().front().find("\"Machine\""), std::string::npos) << loader.errors().front();
}

} // namespace
