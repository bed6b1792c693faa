// The exception diary: one record per reported exception, nothing for other kinds, the count on the panel, the
// provoking buttons pressed through the recorded GUI, a fresh file per start, and a file that cannot be made.

#include "game/framework/log/ExceptionHandler.h"
#include "ember/core/Application.h"
#include "ember/core/World.h"
#include "ember/ui/GUI.h"
#include "ember/ui/GuiPass.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using ember::LogType;

class ExceptionHandlerTest : public ::testing::Test {
protected:
    // Adding the component is what starts the handler: the file is already emptied when this
    // returns, before any step.
    ExceptionHandler& Start() { return world.CreateGameObject("Errors").AddComponent<ExceptionHandler>(); }
    void Step() { world.Step(1.0 / 60); }
    // The press is only queued here; the GUI pass of the following step acts on it, so the
    // button's effects are complete on return.
    void Press(const std::string& label) {
        ember::GUI::PressButtonNextFrame(label);
        Step();
    }
    // Opened as binary, so line ends are compared exactly as written. A file that can't be opened
    // also reads as an empty string.
    std::string FileText() const {
        std::ifstream in(dir / ExceptionHandler::kFileName, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Steps first, so the label comes from a GUI pass drawn after the latest exception. Returns
    // the first label of that pass, or an empty string if it has none.
    std::string CountLabel() {
        Step();
        for (const ember::GuiCommand& c : ember::GUI::pass().commands())
            if (c.kind == ember::GuiCommand::Kind::Label) return c.text;
        return {};
    }

    testing_support::TestWorld world;
    // Bound to the world's own path, so it has to be declared after the world.
    const std::filesystem::path& dir = world.dataDir();
};

TEST_F(ExceptionHandlerTest, AFreshStartEmptiesTheFileAndCountsZero) {
    std::ofstream(dir / ExceptionHandler::kFileName) << "Exception: from the last run\n";
    Start();
    EXPECT_EQ(FileText(), "");
    EXPECT_EQ(CountLabel(), "Count: 0");
}

TEST_F(ExceptionHandlerTest, NullReferenceAddsOneRecordAndTheCountShowsIt) {
    ExceptionHandler& handler = Start();
    Press("Null Reference");
    const auto exceptions = world.log.OfType(LogType::Exception);
    ASSERT_EQ(exceptions.size(), 1u);
    // A record is the prefix, the message and the stack trace, with a line end after each of the
    // last two. Comparing the whole file also shows that nothing else was written.
    EXPECT_EQ(FileText(), "Exception: " + exceptions[0].message + "\n" + exceptions[0].stackTrace + "\n");
    EXPECT_NE(exceptions[0].message.find("null reference"), std::string::npos);
    EXPECT_EQ(handler.exceptionCount(), 1);
    EXPECT_EQ(CountLabel(), "Count: 1");
}

TEST_F(ExceptionHandlerTest, EveryRaisingButtonAddsARecordAndTheOthersNone) {
    ExceptionHandler& handler = Start();
    struct Case {
        const char* button;
        int count;
    };
    // The counts are running totals over one handler, not per button: the second and third presses
    // that raise nothing leave the total at 2, and the last one brings it to 3.
    const Case cases[] = {{"Application Exception", 1},
                          {"Integer Divide By Zero", 2},
                          {"Stack Overflow", 2},
                          {"Float Divide By Zero", 2},
                          {"Null Reference", 3}};
    for (const Case& c : cases) {
        Press(c.button);
        EXPECT_EQ(handler.exceptionCount(), c.count) << c.button;
    }
    size_t records = 0;
    // Each search starts one character past the previous match, so no record is counted twice.
    for (size_t at = FileText().find("Exception: "); at != std::string::npos;
         at = FileText().find("Exception: ", at + 1))
        ++records;
    EXPECT_EQ(records, 3u);
    const auto exceptions = world.log.OfType(LogType::Exception);
    ASSERT_EQ(exceptions.size(), 3u);
    EXPECT_EQ(exceptions[0].message, "ApplicationError: Error in the application.") << "no message of its own";
}

TEST_F(ExceptionHandlerTest, FloatDivideByZeroLogsInfinityAsAPlainMessage) {
    // Dividing floats by zero raises nothing and yields infinity, so the result arrives as an
    // ordinary log message and leaves both count and file untouched.
    ExceptionHandler& handler = Start();
    Press("Float Divide By Zero");
    const auto plain = world.log.OfType(LogType::Log);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].message, "Infinity");
    EXPECT_EQ(handler.exceptionCount(), 0);
    EXPECT_EQ(FileText(), "");
}

TEST_F(ExceptionHandlerTest, MessagesOfOtherKindsAreIgnored) {
    ExceptionHandler& handler = Start();
    ember::Debug::Log("plain");
    ember::Debug::LogWarning("warning");
    // Even an error is not a record: only the Exception kind counts.
    ember::Debug::LogError("error");
    EXPECT_EQ(handler.exceptionCount(), 0);
    EXPECT_EQ(FileText(), "");
}

TEST_F(ExceptionHandlerTest, ASecondStartEmptiesTheFileAgain) {
    {
        // A second world plays the earlier run and ends with this block, so its handler is gone
        // before the next one starts. Both handlers write to the same path, which is why FileText
        // sees the first run's record.
        ember::World firstRun;
        firstRun.CreateGameObject("Errors").AddComponent<ExceptionHandler>();
        ember::GUI::PressButtonNextFrame("Null Reference");
        firstRun.Step(1.0 / 60);
        EXPECT_NE(FileText(), "");
    }
    Start();
    EXPECT_EQ(FileText(), "");
}

TEST_F(ExceptionHandlerTest, AFileThatCannotBeCreatedStillCountsAndLogsOneError) {
    // Two directory levels are missing, so the file can't be created. The path must be set before
    // Start, because the handler makes its file as it starts.
    ember::Application::SetPersistentDataPath((dir / "missing" / "deeper").string());
    ExceptionHandler& handler = Start();
    Press("Null Reference");
    Press("Application Exception");
    EXPECT_EQ(handler.exceptionCount(), 2);
    const auto errors = world.log.OfType(LogType::Error);
    // Two exceptions but a single error: the failure is reported once, not for each record. That
    // error doesn't add to the count, which stays at 2.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].message.find(ExceptionHandler::kFileName), std::string::npos);
}

} // namespace
