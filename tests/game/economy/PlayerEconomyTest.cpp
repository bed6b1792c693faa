// The wallet: the balance lives in the store, a refused spend leaves everything alone, each change raises the
// change event once with the new balance already stored, and the label follows (counted over a second when asked).
#include "support/Fields.h"
#include "support/LogCapture.h"

#include "ember/core/GameObject.h"
#include "ember/core/ResponseList.h"
#include "ember/core/World.h"
#include "ember/prefs/Prefs.h"
#include "ember/ui/Text.h"
#include "game/economy/PlayerEconomy.h"
#include "game/framework/events/GameEvent.h"
#include "game/framework/events/GameEventListener.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Orvane::Game::PlayerEconomy;
using testing_support::Field;
using testing_support::SetField;

// 60 steps to the second, so the one-second count of the label ends on step 60.
constexpr double kFrame = 1.0 / 60;

// Build makes the wallet, its label and a listener on its change event, and has to run before
// Wallet() is used. Tests that need a stored balance write it before Build, so that the wallet
// finds it on starting.
class WalletTest : public ::testing::Test {
protected:
    // The wallet as the game scene holds it; balances seen by the change event's listener go to `raised`.
    void Build(bool animated) {
        auto& changed = world.CreateAsset<GameEvent>("MoneyChanged");
        world.BeginConstruction();
        label = &ember::GameObject::Create("Wallet Label").AddComponent<ember::Text>();
        // A marker the wallet has to overwrite: a label still reading "unset" would mean the
        // starting balance was not written.
        label->SetText("unset");
        auto& wallet = ember::GameObject::Create("Wallet").AddComponent<PlayerEconomy>();
        SetField(wallet, "currencyText", ember::Ref<ember::Text>(label));
        SetField(wallet, "moneyTextAnimationEnabled", animated);
        SetField(wallet, "OnMoneyChange", ember::Ref<GameEvent>(&changed));
        auto& listener = ember::GameObject::Create("Listener").AddComponent<GameEventListener>();
        SetField(listener, "Event", ember::Ref<GameEvent>(&changed));
        Field<ember::ResponseList>(listener, "Response").AddListener([this] {
            // Reads the store instead of asking the wallet, so raising the event before the new
            // balance is saved would record the old one. A missing entry shows as -1.
            raised.push_back(ember::Prefs::GetFloat(PlayerEconomy::CurrencyKey, -1));
        });
        world.EndConstruction();
        world.Step(kFrame);
    }
    static ember::Ref<PlayerEconomy> Wallet() { return PlayerEconomy::Instance(); }
    void Seconds(double seconds) {
        // The added 0.5 rounds to the nearest whole frame. Without it a product a hair under 30
        // would be cut to 29.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) world.Step(kFrame);
    }

    testing_support::TestWorld world;
    ember::Text* label = nullptr;
    std::vector<float> raised;
};

TEST_F(WalletTest, AFreshStoreShowsZeroAndRefusesAnyPositiveSpend) {
    Build(false);
    EXPECT_EQ(label->text(), "0");
    EXPECT_EQ(Wallet()->GetMoney(), 0.f);
    EXPECT_FALSE(Wallet()->SpendMoney(0.01f));
    EXPECT_FALSE(Wallet()->CheckEnoughMoney(0.01f));
    // The balance was read above as well, so reading does not create the entry either.
    EXPECT_FALSE(ember::Prefs::HasKey(PlayerEconomy::CurrencyKey)) << "a refusal writes nothing";
    EXPECT_TRUE(raised.empty());
}

TEST_F(WalletTest, TheLabelShowsTheStoredBalanceBeforeTheFirstFrame) {
    ember::Prefs::SetFloat(PlayerEconomy::CurrencyKey, 12345678.f);
    Build(true);
    // Build runs a single frame, and a count lasting one second would still be far below the
    // balance by then. Large amounts show seven significant digits with an exponent.
    EXPECT_EQ(label->text(), "1.234568E+07") << "written at once, not counted";
}

TEST_F(WalletTest, SpendsUpToTheExactBalanceAndRefusesMoreWithNoSideEffect) {
    Build(false);
    Wallet()->AddMoney(50);
    raised.clear();
    struct Case {
        float amount;
        bool spent;
        float balance;
    };
    // The cases run in order on one wallet. 50.5 exceeds the 50 held, and a NaN amount is refused
    // too; 50 spends everything. Spending 0 from an empty wallet succeeds and raises the event
    // like any other spend, and 0.5 is then refused.
    for (const Case c : {Case{50.5f, false, 50}, Case{std::nanf(""), false, 50}, Case{50, true, 0}, Case{0, true, 0},
                         Case{0.5f, false, 0}}) {
        const std::string before = label->text();
        const size_t raisedBefore = raised.size();
        EXPECT_EQ(Wallet()->SpendMoney(c.amount), c.spent) << c.amount;
        EXPECT_EQ(Wallet()->GetMoney(), c.balance) << c.amount;
        EXPECT_EQ(raised.size(), raisedBefore + (c.spent ? 1 : 0)) << c.amount;
        if (!c.spent) {
            EXPECT_EQ(label->text(), before) << c.amount;
        }
    }
    EXPECT_EQ(label->text(), "0");
}

TEST_F(WalletTest, EveryChangeRaisesOnceWithTheNewBalanceStored) {
    Build(false);
    Wallet()->AddMoney(2.5f);
    Wallet()->AddMoney(-1);
    EXPECT_TRUE(Wallet()->SpendMoney(1.25f));
    EXPECT_FALSE(Wallet()->SpendMoney(10));
    // 0 + 2.5, then 2.5 - 1, then 1.5 - 1.25. The refused spend of 10 adds no entry. These amounts
    // are exact in binary, so plain equality holds.
    EXPECT_EQ(raised, (std::vector<float>{2.5f, 1.5f, 0.25f}));
    EXPECT_EQ(label->text(), "0.25");
    EXPECT_TRUE(Wallet()->CheckEnoughMoney(0.25f));
}

TEST_F(WalletTest, AStoredBalanceThatIsNotFiniteReadsAsZeroWithOneWarning) {
    ember::Prefs::SetFloat(PlayerEconomy::CurrencyKey, INFINITY);
    // Starts before Build, because the first warning comes while the wallet is being set up.
    testing_support::LogCapture log;
    Build(false);
    EXPECT_EQ(label->text(), "0");
    // Positive infinity was already reported during Build, so storing it again adds no warning;
    // negative infinity is a new bad value and adds the second. Three calls read the balance in
    // each round without repeating it.
    for (const float stored : {INFINITY, -INFINITY}) {
        ember::Prefs::SetFloat(PlayerEconomy::CurrencyKey, stored);
        EXPECT_EQ(Wallet()->GetMoney(), 0.f) << stored;
        EXPECT_FALSE(Wallet()->CheckEnoughMoney(1)) << stored;
        EXPECT_FALSE(Wallet()->SpendMoney(1)) << "it buys nothing: " << stored;
    }
    const auto warnings = log.OfType(ember::LogType::Warning);
    ASSERT_EQ(warnings.size(), 2u) << "once for each bad value, however often it is read";
    for (const auto& warning : warnings)
        EXPECT_NE(warning.message.find("\"Player Currency\""), std::string::npos) << warning.message;
    // The stored value is still negative infinity here. It reads as 0, so the sum is 2.5 and the
    // bad value is replaced in the store.
    Wallet()->AddMoney(2.5f);
    EXPECT_EQ(ember::Prefs::GetFloat(PlayerEconomy::CurrencyKey), 2.5f) << "play goes on from 0";
    EXPECT_EQ(label->text(), "2.5");
}

TEST_F(WalletTest, AChangeToABalanceThatIsNotFiniteIsRefusedWithNoSideEffect) {
    Build(false);
    // The largest finite float: adding it once more overflows to infinity, which the wallet must
    // refuse to store.
    Wallet()->AddMoney(FLT_MAX);
    raised.clear();
    const std::string shown = label->text();
    Wallet()->AddMoney(FLT_MAX);
    Wallet()->AddMoney(INFINITY);
    Wallet()->AddMoney(std::nanf(""));
    // A negative amount is within any balance, so checking for enough money would not stop it. The
    // result is what rules it out: taking away -FLT_MAX adds FLT_MAX and overflows.
    EXPECT_FALSE(Wallet()->SpendMoney(-FLT_MAX));
    EXPECT_FALSE(Wallet()->SpendMoney(-INFINITY));
    EXPECT_EQ(ember::Prefs::GetFloat(PlayerEconomy::CurrencyKey), FLT_MAX);
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(label->text(), shown);
    Wallet()->AddMoney(-FLT_MAX);
    EXPECT_EQ(Wallet()->GetMoney(), 0.f) << "a finite change still goes through";
}

TEST_F(WalletTest, DebugButtonsAddTenTimesTheirNames) {
    Build(false);
    float expected = 0;
    for (const auto& [method, added] :
         {std::pair{"Add10Coin", 100.f}, std::pair{"Add100Coin", 1000.f}, std::pair{"Add1000Coin", 10000.f}}) {
        PlayerEconomy& wallet = *Wallet();
        // Found by name through reflection, so renaming one of these methods breaks the test at
        // run time and not at compile time.
        wallet.GetType().FindMethod(method)->invoke(wallet, {});
        expected += added;
        EXPECT_EQ(Wallet()->GetMoney(), expected) << method;
    }
    EXPECT_EQ(label->text(), "11100");
}

TEST_F(WalletTest, TheCountReachesTheBalanceAfterOneSecondShowingDecimalsOnTheWay) {
    Build(true);
    Wallet()->AddMoney(10);
    EXPECT_EQ(Wallet()->GetMoney(), 10.f) << "stored at once";
    EXPECT_EQ(raised, std::vector<float>{10});
    bool sawDecimals = false;
    // Frames 1 to 59 must not show the final text. The balance and the event are already done by
    // then; only the label lags behind.
    for (int frame = 1; frame < 60; ++frame) {
        world.Step(kFrame);
        sawDecimals |= label->text().find('.') != std::string::npos;
        ASSERT_NE(label->text(), "10") << "still counting at frame " << frame;
    }
    world.Step(kFrame);
    EXPECT_EQ(label->text(), "10");
    EXPECT_TRUE(sawDecimals);
}

// The first count runs from 0 s to 1 s towards 100, the second from 0.5 s to 1.5 s towards 60.
// Neither cancels the other, so the final text depends on the later one writing last.
TEST_F(WalletTest, OverlappingCountsBothRunAndTheLastEndsOnTheFinalBalance) {
    Build(true);
    Wallet()->AddMoney(100);
    Seconds(0.5);
    Wallet()->AddMoney(-40);
    Seconds(0.5);
    // The first count has just ended on 100; the second, started later, writes after it.
    const float halfway = std::stof(label->text());
    // At 1 s the second count is half done. A label of exactly 100 here would mean that the first
    // count had written after it.
    EXPECT_GT(halfway, 60.f);
    EXPECT_LT(halfway, 100.f);
    Seconds(0.5);
    EXPECT_EQ(label->text(), "60");
    // A further second passes to show that no count is left that could still change the label.
    Seconds(1);
    EXPECT_EQ(label->text(), "60");
}

TEST_F(WalletTest, WithoutTheCountTheLabelChangesAtOnce) {
    Build(false);
    Wallet()->AddMoney(337.5f);
    EXPECT_EQ(label->text(), "337.5");
}

} // namespace
