/*
 * Pushes hand-made SDL events into a real window on SDL's offscreen driver and checks the
 * WindowEvents that come out. The fixture names the driver before its first window opens, gives
 * each test a window of its own and drains the opening events, so a test sees just what it caused.
 * Deliver queues a list of SDL events and pumps once, and the matchers then compare kind,
 * position, finger or key. The tests at the end stand outside the fixture, so they run without its
 * driver setting and check what the constructor throws.
 */
#include "ember/render/Window.h"
#include "support/ScopedEnv.h"

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <vector>

namespace ember {
namespace {

using Kind = WindowEvent::Kind;

class WindowTest : public testing::Test {
protected:
    // Windows of their own without a display; a game started later still finds the display.
    static void SetUpTestSuite() { driver_.emplace("SDL_VIDEODRIVER", "offscreen"); }
    // The setting has to outlive the single tests but not the suite, so it sits in a static
    // optional that is emptied here.
    static void TearDownTestSuite() { driver_.reset(); }
    static inline std::optional<testing_support::ScopedEnv> driver_;

    void SetUp() override {
        try {
            window.emplace("WindowTest");
        } catch (const std::runtime_error& error) {
            // A skip in SetUp also keeps the test body from running, so the tests may use window
            // without checking it. Exceptions of other types are not caught here and fail the
            // test.
            GTEST_SKIP() << "no OpenGL context can be made here: " << error.what();
        }
        window->PumpEvents(); // what the window says about itself on opening
    }

    // Queues the whole list before pumping, so the result is one batch in push order. The loop
    // copies each event because SDL_PushEvent takes a non-const pointer.
    std::vector<WindowEvent> Deliver(const std::vector<SDL_Event>& sdlEvents) {
        for (SDL_Event event : sdlEvents) SDL_PushEvent(&event);
        return window->PumpEvents();
    }

    static SDL_Event Of(Uint32 type) {
        SDL_Event event{};
        event.type = type;
        return event;
    }

    // Takes whole pixels as SDL counts them, from the top-left with y down; the window is expected
    // to turn them round.
    static SDL_Event Button(Uint32 type, Uint8 button, int x, int y) {
        SDL_Event event = Of(type);
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    static SDL_Event Motion(int x, int y) {
        SDL_Event event = Of(SDL_MOUSEMOTION);
        event.motion.x = x;
        event.motion.y = y;
        return event;
    }

    static SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event event = Of(type);
        event.key.keysym.sym = sym;
        event.key.repeat = repeat ? 1 : 0;
        return event;
    }

    // Takes x and y as fractions of the window from 0 to 1, as SDL reports touches, not as pixels.
    static SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event event = Of(type);
        event.tfinger.fingerId = id;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    // Optional so that SetUp can build it inside its try block.
    std::optional<Window> window;
};

// Compares the coordinates exactly, which works because the expected pixel centres end in .5 and
// have exact float values.
MATCHER_P2(IsPointer, kind, position, "") {
    return arg.kind == kind && arg.position.x == position.x && arg.position.y == position.y;
}

MATCHER_P(IsKind, kind, "") { return arg.kind == kind; }

TEST_F(WindowTest, OpensOffscreenAtThePortraitDefault) {
    EXPECT_TRUE(window->Offscreen());
    EXPECT_EQ(window->DrawableSize(), glm::ivec2(540, 960));
}

// The position is the centre of the pixel with y flipped: (10, 20) in a window 960 high gives x =
// 10 + 0.5 and y = 960 - 20 - 0.5 = 939.5. The right button press yields no event, so four SDL
// events become three.
TEST_F(WindowTest, MouseActsAsOneFingerInPixelsFromTheBottomLeft) {
    const auto events = Deliver({Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), Motion(30, 40),
                                 Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 30, 40),
                                 Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 40)});
    EXPECT_THAT(events, testing::ElementsAre(IsPointer(Kind::PointerDown, glm::vec2(10.5f, 939.5f)),
                                             IsPointer(Kind::PointerMove, glm::vec2(30.5f, 919.5f)),
                                             IsPointer(Kind::PointerUp, glm::vec2(30.5f, 919.5f))));
}

MATCHER_P2(IsFinger, kind, finger, "") { return arg.kind == kind && arg.finger == finger; }

// Finger 9001 gets id 0 and 77 gets id 1. Once 9001 lifts, its late motion is dropped and its id 0
// goes to finger 5, while 77 keeps id 1. The echo carries SDL_TOUCH_MOUSEID, the mark of a mouse
// event that SDL made from a touch; reporting it too would count one touch twice.
TEST_F(WindowTest, FingersGetSmallReusedIdsAndTheirMouseEchoIsDropped) {
    SDL_Event echo = Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20);
    echo.button.which = SDL_TOUCH_MOUSEID;
    const auto events =
        Deliver({Finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f), echo, Finger(SDL_FINGERDOWN, 77, 0.1f, 0.9f),
                 Finger(SDL_FINGERUP, 9001, 0.5f, 0.25f), Finger(SDL_FINGERMOTION, 9001, 0.5f, 0.5f),
                 Finger(SDL_FINGERDOWN, 5, 0.2f, 0.2f), Finger(SDL_FINGERMOTION, 77, 0.2f, 0.8f)});
    EXPECT_THAT(events, testing::ElementsAre(IsFinger(Kind::PointerDown, 0), IsFinger(Kind::PointerDown, 1),
                                             IsFinger(Kind::PointerUp, 0), IsFinger(Kind::PointerDown, 0),
                                             IsFinger(Kind::PointerMove, 1)));
    EXPECT_EQ(events[0].position, glm::vec2(270.0f, 720.0f)) << "fractions from the top-left become pixels, y up";
}

// SDL announces each change as a WILL and DID pair, and a pair must come out as one event.
TEST_F(WindowTest, ReportsEachLifecycleChangeOnce) {
    const auto events = Deliver({Of(SDL_APP_WILLENTERBACKGROUND), Of(SDL_APP_DIDENTERBACKGROUND),
                                 Of(SDL_APP_WILLENTERFOREGROUND), Of(SDL_APP_DIDENTERFOREGROUND), Of(SDL_QUIT)});
    EXPECT_THAT(events, testing::ElementsAre(IsKind(Kind::Background), IsKind(Kind::Foreground), IsKind(Kind::Quit)));
}

MATCHER_P2(IsKey, key, down, "") { return arg.kind == Kind::Key && arg.key == key && arg.down == down; }

// The repeated Q press and the A key yield nothing, so eight SDL events become six. Both Control
// keys keep their own codes.
TEST_F(WindowTest, ReportsTheShortcutKeysOncePerPressAndNoOthers) {
    const auto events = Deliver({Key(SDL_KEYDOWN, SDLK_LCTRL), Key(SDL_KEYDOWN, SDLK_q), Key(SDL_KEYDOWN, SDLK_q, true),
                                 Key(SDL_KEYUP, SDLK_q), Key(SDL_KEYDOWN, SDLK_a), Key(SDL_KEYDOWN, SDLK_ESCAPE),
                                 Key(SDL_KEYDOWN, SDLK_r), Key(SDL_KEYDOWN, SDLK_RCTRL)});
    EXPECT_THAT(events, testing::ElementsAre(IsKey(KeyCode::LeftControl, true), IsKey(KeyCode::Q, true),
                                             IsKey(KeyCode::Q, false), IsKey(KeyCode::Escape, true),
                                             IsKey(KeyCode::R, true), IsKey(KeyCode::RightControl, true)));
}

TEST_F(WindowTest, ReportsTheNewDrawableSizeWhenResized) {
    // Nothing is pushed by hand here: the resize itself queues the events. Contains allows for
    // others that arrive beside the one looked for.
    SDL_SetWindowSize(window->Handle(), 600, 800);
    const auto events = window->PumpEvents();
    EXPECT_THAT(events, testing::Contains(testing::AllOf(IsKind(Kind::Resized),
                                                         testing::Field(&WindowEvent::size, glm::ivec2(600, 800)))));
}

TEST(Window, OneThatCannotShowOnTheDisplaySaysWhyInsteadOfOpeningUnseenOffscreen) {
    struct Case {
        const char* display;
        const char* driver;
        const char* reason;
    };
    for (const Case c : {Case{nullptr, nullptr, "no display is named"}, Case{"/nonexistent:7", nullptr, "x11: "},
                         Case{"/nonexistent:7", "dummy", "dummy driver, which shows nothing"}}) {
        // These last for one pass of the loop, so a case does not inherit the environment of the
        // one before.
        const testing_support::ScopedEnv display("DISPLAY", c.display), wayland("WAYLAND_DISPLAY", nullptr),
            driver("SDL_VIDEODRIVER", c.driver);
        EXPECT_THAT([] { Window("unseen"); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(c.reason)))
            << (c.display ? c.display : "no display") << ", driver " << (c.driver ? c.driver : "SDL's choice");
    }
}

// One bad dimension is enough. The expected type is invalid_argument, so the size has to be
// checked before a missing display can raise its runtime_error.
TEST(Window, RejectsASizeThatIsNotPositive) {
    EXPECT_THAT([] { Window("bad", 0, 960); },
                testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("size 0 x 960 is not positive")));
}

} // namespace
} // namespace ember
