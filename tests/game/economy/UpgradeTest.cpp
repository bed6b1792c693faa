// Upgrade assets: the three price rules, where each stops, the level kept under its Name in the store, and the
// authored values that no rule could price refused at load.
#include "support/Fields.h"

#include "ember/content/ContentLoader.h"
#include "ember/core/ContentRules.h"
#include "ember/core/GameObject.h"
#include "ember/core/World.h"
#include "ember/prefs/Prefs.h"
#include "game/economy/CoefficientUpgrade.h"
#include "game/economy/ConstantUpgrade.h"
#include "game/economy/LimitedUpgrade.h"
#include "game/economy/PlayerEconomy.h"
#include "game/framework/events/GameEvent.h"
#include "game/framework/events/GameEventListener.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <limits>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Orvane::Game::PlayerEconomy;
using Orvane::Game::Upgrade::Upgrade;
using testing_support::SetField;

// The three builders give each kind a fixed Name, and levels are stored by Name. Two assets of one
// kind therefore share a stored level, which some tests rely on and Walk has to clear.
class UpgradeTest : public ::testing::Test {
protected:
    // Counts from the start of the test, so tests that cover several cases compare the count
    // before and after.
    size_t Warnings() const { return world.log.OfType(ember::LogType::Warning).size(); }
    // The price is start times the coefficient once per level: 100 and 1.5 give 100, 150, 225. A
    // maxLevel of -1 means no maximum.
    CoefficientUpgrade& Coefficient(float start, float coefficient, int maxLevel) {
        auto& upgrade = world.CreateAsset<CoefficientUpgrade>("coefficient");
        upgrade.Name = "Fire";
        SetField(upgrade, "startPrice", start);
        SetField(upgrade, "coefficient", coefficient);
        SetField(upgrade, "maxLevel", maxLevel);
        return upgrade;
    }
    // The price grows by a fixed step: 50 and 25 give 50, 75, 100.
    ConstantUpgrade& Constant(float start, float perLevel, int maxLevel) {
        auto& upgrade = world.CreateAsset<ConstantUpgrade>("constant");
        upgrade.Name = "Time";
        SetField(upgrade, "startPrice", start);
        SetField(upgrade, "pricePerLevel", perLevel);
        SetField(upgrade, "maxLevel", maxLevel);
        return upgrade;
    }
    // The level is the index into the list, so the last index is the maximum: three prices stop at
    // level 2 after two purchases.
    LimitedUpgrade& Limited(std::vector<float> prices) {
        auto& upgrade = world.CreateAsset<LimitedUpgrade>("limited");
        upgrade.Name = "Machine";
        upgrade.UpgradePrices = std::move(prices);
        return upgrade;
    }
    // Prices and maximum flags from level 0 up, buying one level after each look.
    static void Walk(Upgrade& upgrade, const std::vector<float>& prices, const std::vector<bool>& atMax) {
        // An earlier walk with the same Name has left its last level in the store. Without
        // deleting it, this walk would not start at level 0.
        ember::Prefs::DeleteKey(upgrade.Name);
        upgrade.SetLevel();
        for (size_t i = 0; i < prices.size(); ++i) {
            EXPECT_EQ(upgrade.Level(), static_cast<int>(i));
            EXPECT_EQ(upgrade.GetPrice(), prices[i]) << upgrade.Name << " at level " << i;
            EXPECT_EQ(upgrade.IsMaxLevel(), atMax[i]) << upgrade.Name << " at level " << i;
            // BuyUpgrade takes no payment and does not stop at the maximum; whoever calls it has
            // to check both first. Walk uses this to look one level past the end.
            upgrade.BuyUpgrade();
        }
    }

    testing_support::TestWorld world;
};

TEST_F(UpgradeTest, EachKindPricesItsLevelsAndStopsWhereItShould) {
    Walk(Coefficient(100, 1.5f, -1), {100, 150, 225, 337.5f, 506.25f}, {false, false, false, false, false});
    // With a coefficient of 0 everything after the first level is free. The flag is true at level
    // 3 and false again at 4, because the maximum is tested by equality and not by "at least".
    Walk(Coefficient(100, 0, 3), {100, 0, 0, 0, 0}, {false, false, false, true, false});
    Walk(Constant(50, 25, 2), {50, 75, 100, 125}, {false, false, true, false});
    Walk(Constant(50, 25, -1), {50, 75, 100}, {false, false, false});
    Walk(Limited({10, 20, 30}), {10, 20, 30}, {false, false, true});
}

TEST_F(UpgradeTest, MaxLevelZeroIsAtItsMaximumFromTheStart) {
    // Level 0 equals a maxLevel of 0, and a list of one price has 0 as its last index, so none of
    // the three has anything to sell.
    for (Upgrade* upgrade : std::vector<Upgrade*>{&Coefficient(10, 2, 0), &Constant(10, 2, 0), &Limited({10})}) {
        upgrade->SetLevel();
        EXPECT_TRUE(upgrade->IsMaxLevel()) << upgrade->Name;
    }
}

TEST_F(UpgradeTest, TheCoefficientPriceIsComputedInSinglePrecision) {
    CoefficientUpgrade& upgrade = Coefficient(0.1f, 1.1f, -1);
    ember::Prefs::SetInt("Fire", 7);
    upgrade.SetLevel();
    float expected = 0.1f;
    // Repeats the float multiplication step by step and expects exactly the same bits. Working in
    // double and rounding once at the end could differ in the last digit.
    for (int i = 0; i < 7; ++i) expected *= 1.1f;
    EXPECT_EQ(upgrade.GetPrice(), expected);
}

// A stored level near INT_MAX (no maximum) ends where the price stops changing rather than stepping on to it.
TEST_F(UpgradeTest, TheCoefficientPriceSettlesAtItsLimitForAHugeLevel) {
    // Growth overflows to infinity, a factor of 1 stays at 75 and halving underflows to 0. Each
    // settles within a few hundred steps, where multiplying once per level would take over two
    // billion.
    const struct { float start, coefficient, price; } cases[] = {{75, 1.5f, INFINITY}, {75, 1, 75}, {75, 0.5f, 0}};
    for (const auto& c : cases) {
        CoefficientUpgrade& upgrade = Coefficient(c.start, c.coefficient, -1);
        ember::Prefs::SetInt("Fire", std::numeric_limits<int>::max());
        upgrade.SetLevel();
        EXPECT_EQ(upgrade.GetPrice(), c.price) << c.coefficient;
    }
}

TEST_F(UpgradeTest, LevelsLiveInTheStoreUnderTheName) {
    LimitedUpgrade& upgrade = Limited({10, 20, 30});
    SetField(upgrade, "level", 2);
    EXPECT_EQ(upgrade.Level(), 2) << "the asset's own level until the first load";
    // The store has no entry yet, so the load drops the asset's own 2, takes level 0 and writes
    // it.
    upgrade.SetLevel();
    EXPECT_EQ(upgrade.Level(), 0);
    ASSERT_TRUE(ember::Prefs::HasKey("Machine")) << "loading creates the entry";
    EXPECT_EQ(ember::Prefs::GetInt("Machine", -1), 0);
    upgrade.BuyUpgrade();
    EXPECT_EQ(ember::Prefs::GetInt("Machine"), 1);
    // Changes the store behind the asset's back. The asset goes on with its own copy until
    // SetLevel reads the store again.
    ember::Prefs::SetInt("Machine", 2);
    EXPECT_EQ(upgrade.Level(), 1) << "read only on load";
    upgrade.SetLevel();
    EXPECT_EQ(upgrade.Level(), 2);
    upgrade.ResetUpgrade();
    EXPECT_EQ(upgrade.Level(), 0);
    EXPECT_EQ(ember::Prefs::GetInt("Machine", -1), 0);
    EXPECT_EQ(Warnings(), 0u);
}

TEST_F(UpgradeTest, APurchaseRaisesTheUpgradesOwnEventOnceItsLevelIsStored) {
    LimitedUpgrade& upgrade = Limited({10, 20, 30});
    upgrade.SetLevel();
    // Bought with no event assigned, which must work as well. It also puts the level at 1, so the
    // purchase that is heard later stores 2.
    upgrade.BuyUpgrade();
    auto& bought = world.CreateAsset<GameEvent>("bought");
    SetField(upgrade, "onBought", ember::Ref<GameEvent>(bought));
    world.BeginConstruction();
    auto& listener = world.CreateGameObject("panel").AddComponent<GameEventListener>();
    SetField(listener, "Event", ember::Ref<GameEvent>(bought));
    std::vector<int> stored;
    testing_support::Field<ember::ResponseList>(listener, "Response").AddListener([&] {
        stored.push_back(ember::Prefs::GetInt("Machine"));
    });
    world.EndConstruction();
    // Only this call may raise the event. The load and the reset after it change or reread the
    // level without announcing anything, so a single 2 is recorded.
    upgrade.BuyUpgrade();
    upgrade.SetLevel();
    upgrade.ResetUpgrade();
    EXPECT_EQ(stored, std::vector<int>{2}) << "raised by the purchase alone, after the store has its level";
}

TEST_F(UpgradeTest, StoredLevelsNoRuleCanPriceNeverBreakIt) {
    struct Case {
        int stored, loaded, kept; // kept: what the store holds after the load
        bool warned, atMax;
    };
    // The top level is 2. A stored -3 becomes 0 in the store too; 2 is valid and silent; 3 and 40
    // play as 2 with a warning but stay stored as they were.
    for (const Case c : {Case{-3, 0, 0, true, false}, Case{2, 2, 2, false, true}, Case{3, 2, 3, true, true},
                         Case{40, 2, 40, true, true}}) {
        const size_t warned = Warnings();
        LimitedUpgrade& upgrade = Limited({10, 20, 30});
        ember::Prefs::SetInt("Machine", c.stored);
        upgrade.SetLevel();
        EXPECT_EQ(upgrade.Level(), c.loaded) << c.stored;
        EXPECT_EQ(ember::Prefs::GetInt("Machine"), c.kept) << c.stored;
        EXPECT_EQ(Warnings() - warned, c.warned ? 1u : 0u) << c.stored;
        EXPECT_EQ(upgrade.IsMaxLevel(), c.atMax) << c.stored;
        EXPECT_EQ(upgrade.GetPrice(), upgrade.UpgradePrices[static_cast<size_t>(c.loaded)]) << c.stored;
    }
    LimitedUpgrade& authored = Limited({10, 20, 30});
    // Sets the field directly and so skips the limits SetLevel applies. An infinite price keeps
    // such a level out of reach of every finite balance, and the list is not read past its end.
    SetField(authored, "level", 5);
    EXPECT_EQ(authored.GetPrice(), INFINITY) << "no price past the list";
    ember::Prefs::SetInt("Fire", -2);
    CoefficientUpgrade& fire = Coefficient(100, 2, 5);
    fire.SetLevel();
    EXPECT_EQ(fire.Level(), 0);
    EXPECT_EQ(fire.GetPrice(), 100.f);
}

// A level past the maximum plays as the maximum (which equality then recognises), told of once and left in the
// store: an upgrade of the same Name, or later content, may allow more. Without a maximum no level is too high.
TEST_F(UpgradeTest, AStoredLevelPastTheMaximumPlaysAsTheMaximumAndStaysStored) {
    ember::Prefs::SetInt("Time", 1000000);
    ConstantUpgrade& time = Constant(60, 40, 10);
    for (int load = 0; load < 3; ++load) time.SetLevel();
    EXPECT_EQ(time.Level(), 10);
    EXPECT_TRUE(time.IsMaxLevel());
    // 60 + 40 * 10, the price at the capped level and not at the stored 1000000.
    EXPECT_EQ(time.GetPrice(), 460.f);
    EXPECT_EQ(ember::Prefs::GetInt("Time"), 1000000);
    const auto warnings = world.log.OfType(ember::LogType::Warning);
    ASSERT_EQ(warnings.size(), 1u) << "once however often the panel loads it";
    EXPECT_NE(warnings[0].message.find(
                  "The stored level 1000000 of upgrade \"Time\" is above its maximum 10; reading it as 10"),
              std::string::npos)
        << warnings[0].message;

    // Same Name, so the same stored 1000000, but a different maximum: this asset gives its own
    // warning. The one with a maximum of 2000000 reads the level as it is and stays silent.
    Constant(60, 40, 20).SetLevel();
    ConstantUpgrade& wider = Constant(60, 40, 2000000);
    wider.SetLevel();
    EXPECT_EQ(wider.Level(), 1000000) << "a wider maximum plays what the store kept";

    ember::Prefs::SetInt("Fire", 1000);
    CoefficientUpgrade& endless = Coefficient(1, 1, -1);
    endless.SetLevel();
    EXPECT_EQ(endless.Level(), 1000);
    EXPECT_FALSE(endless.IsMaxLevel());
    // One warning for the maximum of 10 and one for 20. The endless upgrade at level 1000 adds
    // none.
    EXPECT_EQ(world.log.OfType(ember::LogType::Warning).size(), 2u) << "the maximum of 20 told of its own";
}

// The panel shows the next level, so the last an upgrade without a maximum can hold is one below the top of the
// ints: a store that holds more plays it, told of once, and a purchase there is refused as at a maximum.
TEST_F(UpgradeTest, WithoutAMaximumTheLastLevelIsOneBelowTheTopOfTheInts) {
    struct Case {
        int stored, loaded;
        bool atMax;
        size_t warnings;
    };
    // INT_MAX is 2147483647, so the top level is 2147483646. One below it can still be bought, the
    // top itself counts as the maximum without a warning, and only INT_MAX has to be lowered.
    for (const Case c : {Case{2147483645, 2147483645, false, 0}, Case{2147483646, 2147483646, true, 0},
                         Case{INT_MAX, 2147483646, true, 1}}) {
        const size_t before = Warnings();
        ember::Prefs::SetInt("Fire", c.stored);
        CoefficientUpgrade& fire = Coefficient(1, 1, -1);
        fire.SetLevel();
        EXPECT_EQ(fire.Level(), c.loaded) << c.stored;
        EXPECT_EQ(fire.IsMaxLevel(), c.atMax) << c.stored;
        EXPECT_EQ(Warnings() - before, c.warnings) << c.stored;
        EXPECT_EQ(ember::Prefs::GetInt("Fire"), c.stored) << "kept as stored";
    }
    ConstantUpgrade& time = Constant(1, 0, -1);
    ember::Prefs::SetInt("Time", 2147483645);
    time.SetLevel();
    // The purchase moves from 2147483645 to the top level, and from there the upgrade reports its
    // maximum, so the level shown as one higher still fits in an int.
    time.BuyUpgrade();
    EXPECT_EQ(time.Level(), 2147483646);
    EXPECT_TRUE(time.IsMaxLevel()) << "no purchase past it";
    const auto warnings = world.log.OfType(ember::LogType::Warning);
    ASSERT_FALSE(warnings.empty());
    // The last warning is the one from the INT_MAX case above, since the Time upgrade loaded a
    // valid level. Its wording differs from the one for an authored maximum.
    EXPECT_NE(warnings.back().message.find("is above the top level 2147483646; reading it as 2147483646"),
              std::string::npos)
        << warnings.back().message;
}

// IsBuyable compares price and balance alone, so it is true even for this upgrade, which is at its
// maximum from level 0. A caller that must not sell past the end has to ask IsMaxLevel as well.
TEST_F(UpgradeTest, BuyableWhenThePriceIsAtMostTheBalanceWhateverTheMaximum) {
    ember::GameObject::Create("Wallet").AddComponent<PlayerEconomy>();
    CoefficientUpgrade& upgrade = Coefficient(100, 2, 0);
    upgrade.SetLevel();
    for (const auto& [balance, buyable] : {std::pair{99.99f, false}, std::pair{100.f, true}, std::pair{500.f, true}}) {
        // Written straight to the store, with no change event, so IsBuyable has to look up the
        // current balance on each call.
        ember::Prefs::SetFloat(PlayerEconomy::CurrencyKey, balance);
        EXPECT_EQ(upgrade.IsBuyable(), buyable) << balance;
    }
    EXPECT_TRUE(upgrade.IsMaxLevel());
}

// JSON cannot spell a value that is not a number, but code-built assets go through the same rules.
TEST_F(UpgradeTest, RulesRefuseNumbersThatAreNotFinite) {
    CoefficientUpgrade& fire = Coefficient(std::nanf(""), INFINITY, -1);
    LimitedUpgrade& machine = Limited({1, std::nanf("")});
    // One report collects the failures of both assets in the order of the checks. A bad list
    // element is named with its index, and the valid first price is not listed.
    ember::RuleReport report;
    ember::ContentRules::Check(fire, report);
    ember::ContentRules::Check(machine, report);
    std::vector<std::string> fields;
    for (const auto& failure : report.failures()) fields.push_back(failure.field);
    EXPECT_EQ(fields, (std::vector<std::string>{"startPrice", "coefficient", "UpgradePrices[1]"}));
}

// Writes small asset files to a temporary folder and loads them through the real loader. The
// process id in the folder name keeps test processes running at the same time apart, and the
// destructor removes the folder.
class UpgradeContentTest : public ::testing::Test {
protected:
    UpgradeContentTest()
        : root(std::filesystem::temp_directory_path() / ("meltfire-upgrades-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(root / "assets");
    }
    ~UpgradeContentTest() override { std::filesystem::remove_all(root); }
    void Write(const std::string& name, const std::string& json) {
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before Load opens it.
        std::ofstream(root / "assets" / (name + ".json")) << json;
    }
    std::vector<std::string> Load(const std::string& path) {
        // A new loader for each call, so the errors returned belong to this one asset.
        ember::ContentLoader loader(root);
        loader.LoadAsset(path);
        return loader.errors();
    }

    testing_support::TestWorld world;
    std::filesystem::path root;
};

TEST_F(UpgradeContentTest, RefusesWhatNoRuleCanPrice) {
    struct Case {
        const char* json;
        const char* field; // null: valid
    };
    // Mostly pairs around a limit: 0 is a valid price or coefficient and negatives are not; -1 is
    // a valid maxLevel and -2 is not. A missing price list fails like an empty one, and 1e39 is
    // finite in JSON but too large for a float.
    const Case cases[] = {
        {R"({"type": "LimitedUpgrade", "Name": "M", "UpgradePrices": [10, 20]})", nullptr},
        {R"({"type": "LimitedUpgrade", "Name": "M", "UpgradePrices": []})", "UpgradePrices"},
        {R"({"type": "LimitedUpgrade", "Name": "M"})", "UpgradePrices"},
        {R"({"type": "LimitedUpgrade", "Name": "M", "UpgradePrices": [10, -1]})", "UpgradePrices[1]"},
        {R"({"type": "CoefficientUpgrade", "Name": "F", "startPrice": 0, "coefficient": 1.5, "maxLevel": -1})",
         nullptr},
        {R"({"type": "CoefficientUpgrade", "Name": "F", "startPrice": -5, "coefficient": 1.5})", "startPrice"},
        {R"({"type": "CoefficientUpgrade", "Name": "F", "startPrice": 5, "coefficient": 1e39})", "coefficient"},
        {R"({"type": "CoefficientUpgrade", "Name": "F", "startPrice": 5, "coefficient": 0})", nullptr},
        {R"({"type": "CoefficientUpgrade", "Name": "F", "startPrice": 5, "coefficient": -1.5})", "coefficient"},
        {R"({"type": "CoefficientUpgrade", "Name": "F", "startPrice": 5, "coefficient": 2, "maxLevel": -2})",
         "maxLevel"},
        {R"({"type": "ConstantUpgrade", "Name": "T", "startPrice": 60, "pricePerLevel": 40, "maxLevel": 0})", nullptr},
        {R"({"type": "ConstantUpgrade", "Name": "T", "startPrice": -0.5, "pricePerLevel": 40})", "startPrice"},
        {R"({"type": "ConstantUpgrade", "Name": "T", "startPrice": 60, "pricePerLevel": -40})", "pricePerLevel"},
        {R"({"type": "ConstantUpgrade", "Name": "T", "startPrice": 1, "maxLevel": -7})", "maxLevel"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own file name, u0, u1 and so on, so no case can pick up an asset
        // loaded for another.
        const std::string name = "u" + std::to_string(n++);
        Write(name, c.json);
        const std::vector<std::string> errors = Load("assets/" + name);
        if (!c.field) {
            EXPECT_TRUE(errors.empty()) << c.json << ": " << errors.front();
            continue;
        }
        // Exactly one error: each invalid asset breaks a single rule, and fields left out, such as
        // maxLevel, must not add complaints of their own.
        ASSERT_EQ(errors.size(), 1u) << c.json;
        // The colons on both sides match the whole field name, so an error for "UpgradePrices[1]"
        // does not pass for one about "UpgradePrices".
        EXPECT_NE(errors.front().find(std::string(": ") + c.field + ":"), std::string::npos) << errors.front();
    }
}

} // namespace
