/*
 * Checks how the saved level, the level catalogue and the game manager together take a player from
 * one level to the next. Some tests call the static functions directly or load small scenes from
 * text and compare the loader's errors. The GameFlow tests build the flow objects, run frames and
 * drive GameManager through start, win or loss, and next level. The level to build comes from the
 * "Level" preference or from a session level that takes its place, so a test sets either one
 * before its first frame. A listener in the scene writes what it sees during an event to the
 * shared list `seen`, which lets tests check the order of steps inside a call.
 */
#include "ember/content/ContentLoader.h"
#include "ember/core/Application.h"
#include "ember/core/Objects.h"
#include "ember/prefs/Prefs.h"
#include "ember/ui/Text.h"
#include "game/flow/FlowObjects.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/SaveLoadManager.h"
#include "game/framework/events/EventManager.h"
#include "support/Fields.h"
#include "support/LogCapture.h"
#include "support/PlayableLevel.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

using Orvane::Core::EventManager;
using Orvane::Core::GameManager;
using Orvane::Core::GameState;
using Orvane::Core::LevelManager;
using Orvane::Core::SaveLoadManager;
using testing_support::PlayableLevel;
using testing_support::SetField;

// Up to the end of the catalogue the index is level - 1. Past it, the expected values follow
// tutorials + (level - 1) rem (count - tutorials): level 11 of 10 with 2 tutorials gives 2 + (10
// rem 8) = 4. The loop therefore need not begin at the first entry after the tutorials; level 17
// is the one that lands there, with 2 + (16 rem 8) = 2.
TEST(LevelManager, LevelIndexLoopsOverTheNonTutorialEntries) {
    struct Case {
        int level, count, tutorials, index;
    };
    for (const Case c : {Case{1, 10, 2, 0}, Case{10, 10, 2, 9}, Case{11, 10, 2, 4}, Case{12, 10, 2, 5},
                         Case{16, 10, 2, 9}, Case{17, 10, 2, 2}, Case{18, 10, 2, 3}, Case{6, 5, 0, 0}, Case{7, 5, 0, 1},
                         Case{1, 1, 0, 0}, Case{100, 1, 0, 0}})
        EXPECT_EQ(LevelManager::LevelIndex(c.level, c.count, c.tutorials), c.index)
            << "level " << c.level << " of " << c.count << " with " << c.tutorials << " tutorials";
}

// In these cases there is nothing to loop over: an empty catalogue, a level past the end when all
// three entries are tutorials, and more tutorials than entries. The number of looping entries is
// 0, 0 and -2, and a remainder by 0 would be undefined, so an exception has to come first.
TEST(LevelManager, LevelIndexOutsideTheCatalogueIsAnIndexError) {
    for (auto [level, count, tutorials] : {std::tuple{1, 0, 0}, std::tuple{4, 3, 3}, std::tuple{9, 3, 5}})
        EXPECT_THROW(LevelManager::LevelIndex(level, count, tutorials), std::out_of_range)
            << level << count << tutorials;
}

// A level without a stage controller has nothing to play, and a run would wait for its end for ever.
TEST(LevelManager, ContentNeedsALevelEachWithAStageAndFewerTutorialsThanLevels) {
    struct Case {
        const char* levels;
        int tutorials;
        // Text that the single expected error must contain, or null when the content is sound.
        const char* badField;
    };
    for (const Case c :
         {Case{"", 0, "allLevels"}, Case{R"("#a")", 1, "tutorialLevels"}, Case{R"("#a", "#b")", -1, "tutorialLevels"},
          Case{R"("#a", "#b")", 1, nullptr}, Case{R"("#a", "#bare")", 1, "allLevels[1]: must hold a StageManager"}}) {
        // World and loader are new for each case, so neither objects nor errors carry over from
        // the one before.
        testing_support::TestWorld world;
        ember::ContentLoader loader(std::filesystem::temp_directory_path());
        // The scene holds the same three objects in each case, two playable and one bare; only the
        // list and the tutorial count change. An error can therefore come only from what
        // LevelManager refers to.
        loader.LoadSceneText("scenes/Levels.json",
                             R"({"objects": [)" + PlayableLevel("a", "A") + ", " + PlayableLevel("b", "B") +
                                 R"(, {"id": "bare", "name": "Bare", "active": false},
                                 {"name": "Levels", "components": [{"type": "LevelManager", "allLevels": [)" +
                                 c.levels + "], \"tutorialLevels\": " + std::to_string(c.tutorials) + "}]}]}");
        const auto& errors = loader.errors();
        // The streamed message is evaluated only when the expectation fails, so front() isn't
        // called on an empty list.
        if (!c.badField)
            EXPECT_TRUE(errors.empty()) << errors.front();
        else {
            // Fatal on purpose: the next line calls front(), which needs at least one error.
            ASSERT_EQ(errors.size(), 1u) << c.levels << " with " << c.tutorials;
            EXPECT_NE(errors.front().find(c.badField), std::string::npos) << errors.front();
        }
    }
}

TEST(RequiredFields, ReferencesTheGameUsesWithoutACheckMustBeSet) {
    // Each faulty component is expected to give one error, led by scene, object, component and
    // field. The sound GameManager and LevelManager entries show that the complaint goes away once
    // the reference is set.
    const struct {
        const char* component;
        const char* line; // empty: the component as written is sound
    } cases[] = {
        {R"({"type": "GameManager"})", "scenes/Flow.json: Holder:GameManager: levelText: must be set"},
        {R"({"type": "GameManager", "levelText": {"ref": "#label", "component": "Text"}})", ""},
        {R"({"type": "LevelManager", "allLevels": ["#level", null]})",
         "scenes/Flow.json: Holder:LevelManager: allLevels: every entry must be set"},
        {R"({"type": "LevelManager", "allLevels": ["#level"]})", ""},
        {R"({"type": "GameEventListener"})", "scenes/Flow.json: Holder:GameEventListener: Event: must be set"},
        {R"({"type": "GameEventListenerParam", "Event": null})",
         "scenes/Flow.json: Holder:GameEventListenerParam: Event: must be set"},
        {R"({"type": "LevelSettings"})", "scenes/Flow.json: Holder:LevelSettings: levelConfig: must be set"},
    };
    for (const auto& c : cases) {
        testing_support::TestWorld world;
        ember::ContentLoader loader(std::filesystem::temp_directory_path());
        // Holder is inactive, yet its errors are expected all the same: the check must not depend
        // on the object being active.
        loader.LoadSceneText("scenes/Flow.json", R"({"objects": [)" + PlayableLevel("level", "Level") + R"(,
            {"id": "label", "name": "Label", "components": [{"type": "Text"}]},
            {"name": "Holder", "active": false, "components": [)" +
                                                     c.component + "]}]}");
        if (*c.line == '\0') {
            EXPECT_EQ(loader.errors(), std::vector<std::string>{}) << c.component;
        } else {
            ASSERT_EQ(loader.errors().size(), 1u) << c.component;
            // rfind from position 0 can match only at the start, so this is a "starts with" test
            // and leaves room for more text after the expected part.
            EXPECT_EQ(loader.errors()[0].rfind(c.line, 0), 0u) << loader.errors()[0];
        }
    }
}

namespace {

// Global because the listener is a component in the world and the tests keep no reference to it.
// It outlives each test, so SetUp has to clear it.
std::vector<std::string> seen;

// Notes the state while the event is being raised, which a check after the call could no longer
// see. It subscribes in Awake, in time for the event of the first level built.
class ProbeFlowListener : public ember::Behaviour {
    EMBER_TYPE(ProbeFlowListener, ember::Behaviour)
public:
    void OnStarted() { seen.push_back("started in " + State()); }
    void OnWon() { seen.push_back("won at level " + std::to_string(SaveLoadManager::GetLevel())); }
    void OnCreated() {
        // The reference tests false both before a first level is set and after its object has been
        // destroyed, so "gone" stands for either.
        const auto active = LevelManager::Instance()->GetActiveLevel();
        seen.push_back("created; active " + (active ? active->name() : std::string("gone")));
    }

protected:
    void Awake() override {
        EventManager::LevelStarted.Subscribe(this, &ProbeFlowListener::OnStarted);
        EventManager::LevelSuccessed.Subscribe(this, &ProbeFlowListener::OnWon);
        EventManager::NextLevelCreated.Subscribe(this, &ProbeFlowListener::OnCreated);
    }

private:
    static std::string State() {
        switch (GameManager::Instance()->GameState()) {
        case GameState::Idle: return "Idle";
        case GameState::Playing: return "Playing";
        case GameState::End: return "End";
        }
        return "?";
    }
};

// The game scene's flow objects, built the way content builds them.
class GameFlow : public ::testing::Test {
protected:
    // Four levels with one tutorial: "L0" is played once and "L1" to "L3" form the loop. No frame
    // is run here, so a test can still store a level or set a session level before the first one
    // is built.
    void SetUp() override {
        seen.clear();
        world.BeginConstruction();
        ember::GameObject::Create("listener").AddComponent<ProbeFlowListener>();
        const FlowObjects flow = FlowObjects::Add(4, 1);
        label_ = flow.label;
        holder_ = flow.holder;
        world.EndConstruction();
    }
    void Frame() { world.Step(1.0 / 60); }
    std::string Label() const { return label_->text(); }
    // Needs a built level, since the reference is followed without a check. Right after NextLevel
    // the old content may be gone, so tests run two frames first.
    std::string Active() const { return LevelManager::Instance()->GetActiveLevel()->name(); }

    testing_support::TestWorld world;
    ember::Ref<ember::Text> label_;
    ember::Ref<ember::GameObject> holder_;
};

} // namespace

EMBER_DEFINE_TYPE(ProbeFlowListener)
void ProbeFlowListener::Describe(ember::TypeBuilder<ProbeFlowListener>&) {}

TEST_F(GameFlow, FirstLaunchShowsLevelOneAndBuildsTheFirstEntryUnderTheHolder) {
    Frame();
    EXPECT_EQ(Label(), "Level 1");
    EXPECT_EQ(Active(), "L0(Clone)");
    EXPECT_EQ(LevelManager::Instance()->GetActiveLevel()->transform().parent(), &holder_->transform());
    EXPECT_EQ(ember::Application::targetFrameRate(), 60);
    EXPECT_EQ(seen, (std::vector<std::string>{"created; active gone"})) << "raised once, before ActiveLevel is set";
}

TEST_F(GameFlow, AWinStoresTheNextLevelAndTheNextLevelActionBuildsIt) {
    // Level 3 builds "L2"; the win stores 4, which is index 3, "L3".
    ember::Prefs::SetInt("Level", 3);
    Frame();
    auto game = GameManager::Instance();
    game->StartLevel();
    game->StartLevel();
    EXPECT_EQ(game->GameState(), GameState::Playing);
    game->WinLevel();
    EXPECT_EQ(ember::Prefs::GetInt("Level"), 4);
    EXPECT_EQ(game->GameState(), GameState::End);
    // Drops the entries from the first build, the start and the win, so that only what NextLevel
    // causes is compared.
    seen.clear();
    game->NextLevel();
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"created; active gone"}))
        << "during NextLevelCreated, ActiveLevel still holds the destroyed content, not the new one";
    Frame();
    EXPECT_EQ(Active(), "L3(Clone)");
    EXPECT_EQ(Label(), "Level 4");
    EXPECT_EQ(game->GameState(), GameState::Idle);
    EXPECT_EQ(holder_->transform().childCount(), 1) << "the old content is gone";
}

// The order inside the calls matters to handlers: LevelStarted is raised before the state turns to
// Playing, and LevelSuccessed before the saved level goes from 1 to 2. A handler of the win can
// thus still read the level that was won.
TEST_F(GameFlow, StartedHandlersSeeIdleAndWonHandlersTheOldLevel) {
    Frame();
    auto game = GameManager::Instance();
    seen.clear();
    game->StartLevel();
    game->StartLevel();
    game->WinLevel();
    EXPECT_EQ(seen, (std::vector<std::string>{"started in Idle", "won at level 1"})) << "a second start raised nothing";
}

TEST_F(GameFlow, ASecondNextLevelBeforeTheLevelIsBuiltDoesNothing) {
    Frame();
    auto game = GameManager::Instance();
    // The win is taken straight from Idle, without StartLevel, and still moves the game on to
    // level 2.
    game->WinLevel();
    seen.clear();
    game->NextLevel();
    game->NextLevel();
    Frame();
    Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"created; active gone"})) << "one level built";
    EXPECT_EQ(holder_->transform().childCount(), 1);
    EXPECT_EQ(Active(), "L1(Clone)");
    // The second round shows that the block on repeated calls is lifted once the level has been
    // built.
    game->WinLevel();
    game->NextLevel();
    Frame();
    Frame();
    EXPECT_EQ(Active(), "L2(Clone)") << "once built, the control works again";
    EXPECT_EQ(holder_->transform().childCount(), 1);
}

// Level 3 is still stored after the loss, so NextLevel builds "L2" again; only a win moves the
// number.
TEST_F(GameFlow, ALossKeepsTheLevelAndRebuildsIt) {
    ember::Prefs::SetInt("Level", 3);
    Frame();
    auto game = GameManager::Instance();
    game->StartLevel();
    game->LoseLevel();
    EXPECT_EQ(ember::Prefs::GetInt("Level"), 3);
    game->NextLevel();
    Frame();
    Frame();
    EXPECT_EQ(Active(), "L2(Clone)");
    EXPECT_EQ(Label(), "Level 3");
}

// Taken as it stands, -4 would ask for index -5.
TEST_F(GameFlow, ASavedLevelBelowOneIsReadAsLevelOne) {
    ember::Prefs::SetInt("Level", -4);
    Frame();
    EXPECT_EQ(Active(), "L0(Clone)");
    EXPECT_EQ(Label(), "Level 1");
}

TEST(SaveLoadManager, AStoredLevelThatIsNoLevelIsReadAsOneWithAWarning) {
    testing_support::FreshProcess process;
    const struct {
        const char* name;
        std::function<void()> store;
        const char* warning;
    } cases[] = {
        {"text", [] { ember::Prefs::SetString("Level", "abc"); }, "is not a whole number from 1 to 2147483647"},
        {"fraction", [] { ember::Prefs::SetFloat("Level", 3.5f); }, "is not a whole number from 1 to 2147483647"},
        {"zero", [] { ember::Prefs::SetInt("Level", 0); }, "The saved level 0 is below 1"},
        {"negative", [] { ember::Prefs::SetInt("Level", INT_MIN); }, "The saved level -2147483648 is below 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens the store again, and the capture starts only after the value is stored,
        // so the one warning counted comes from GetLevel.
        ember::Prefs::OpenInMemory();
        c.store();
        testing_support::LogCapture log;
        EXPECT_EQ(SaveLoadManager::GetLevel(), 1);
        const auto warnings = log.OfType(ember::LogType::Warning);
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].message.find(c.warning), std::string::npos) << warnings[0].message;
    }
    // The last case left its value behind. Without the key, GetLevel must give the same 1 but stay
    // silent.
    ember::Prefs::DeleteKey("Level");
    testing_support::LogCapture log;
    EXPECT_EQ(SaveLoadManager::GetLevel(), 1);
    EXPECT_TRUE(log.entries.empty()) << "a first launch is no fault";
}

// One step below the limit, the first increase still counts and the second must change nothing;
// adding 1 to INT_MAX would overflow a signed int, which is undefined.
TEST(SaveLoadManager, TheLevelStopsAtTheLargestInt) {
    testing_support::FreshProcess process;
    ember::Prefs::SetInt("Level", INT_MAX - 1);
    SaveLoadManager::IncreaseLevel();
    EXPECT_EQ(SaveLoadManager::GetLevel(), INT_MAX);
    SaveLoadManager::IncreaseLevel();
    EXPECT_EQ(SaveLoadManager::GetLevel(), INT_MAX);
}

// A loop over all four entries would give 4 rem 4 = 0 and show the tutorial "L0" again.
TEST_F(GameFlow, AfterTheLastLevelTheLoopSkipsTheTutorial) {
    ember::Prefs::SetInt("Level", 5);
    Frame();
    EXPECT_EQ(Active(), "L2(Clone)") << "level 5 of 4 with 1 tutorial: 1 + (4 rem 3)";
}

// The session level lives beside the stored one: a loss rereads 3 and writes nothing, while the
// win writes 3 + 1 = 4 and the next build uses it.
TEST_F(GameFlow, ASessionLevelPlaysWithoutBeingStoredAndAWinMovesItOn) {
    SaveLoadManager::SetSessionLevel(3);
    Frame();
    EXPECT_EQ(Active(), "L2(Clone)");
    EXPECT_EQ(Label(), "Level 3");
    auto game = GameManager::Instance();
    game->StartLevel();
    game->LoseLevel();
    game->NextLevel();
    Frame();
    Frame();
    EXPECT_EQ(Label(), "Level 3") << "a loss plays the session level again";
    EXPECT_FALSE(ember::Prefs::HasKey("Level")) << "nothing is stored before a win";
    game->StartLevel();
    game->WinLevel();
    EXPECT_EQ(ember::Prefs::GetInt("Level"), 4);
    game->NextLevel();
    Frame();
    Frame();
    EXPECT_EQ(Active(), "L3(Clone)");
    EXPECT_EQ(Label(), "Level 4");
}

// The win in level 2 moves the session to 3, but the stored 6 is higher and stays. GetLevel
// reports the session's 3, so the two values differ from here on.
TEST_F(GameFlow, AWinInAnEarlierSessionLevelNeverTakesTheStoredProgressBack) {
    ember::Prefs::SetInt("Level", 6);
    SaveLoadManager::SetSessionLevel(2);
    Frame();
    auto game = GameManager::Instance();
    game->StartLevel();
    game->WinLevel();
    EXPECT_EQ(ember::Prefs::GetInt("Level"), 6);
    EXPECT_EQ(SaveLoadManager::GetLevel(), 3) << "the session goes on from the level it won";
}
