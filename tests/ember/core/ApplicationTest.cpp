// Stop signals ask the game to quit instead of killing it, so the frame ends and saves close.
#include "ember/core/Application.h"

#include <gtest/gtest.h>

#include <csignal>

namespace ember {
namespace {

TEST(Application, StopSignalsRequestAQuitThatAResetClears) {
    Application::ResetQuit();
    Application::QuitOnStopSignals();
    for (const int signal : {SIGTERM, SIGINT}) {
        EXPECT_FALSE(Application::quitRequested());
        std::raise(signal);
        EXPECT_TRUE(Application::quitRequested()) << signal;
        Application::ResetQuit();
    }
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

} // namespace
} // namespace ember
