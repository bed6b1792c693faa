/*
 * Checks the text form of a replay from both sides: a sample full of awkward values must pass
 * through Text and Parse unchanged, and a table of texts must each be accepted or refused with a
 * given message. Sealed and CrLf prepare the texts, and Refusal turns the outcome of Parse into a
 * string, so that both outcomes are compared in the same way.
 */
#include "ember/core/StateHash.h"
#include "ember/replay/Replay.h"
#include "ember/replay/ReplayError.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ember::Replay Sample() {
    ember::Replay r;
    // Above 2147483647, so it comes back only if the seed is read as unsigned.
    r.seed = 4000000000u;
    r.level = 2;
    r.content = 0x0123456789abcdefull;
    // Store lines are split at spaces, so keys with a space, a percent sign or a newline have to
    // be escaped. The string value adds a double space and a letter outside ASCII, which must not
    // be squeezed or changed.
    r.store = {{"Player Currency", ember::PrefsEntry::Kind::Float, 0, 0.1f, ""},
               {"100%\nsure", ember::PrefsEntry::Kind::Int, -7, 0, ""},
               {"Name", ember::PrefsEntry::Kind::String, 0, 0, "Zoë the  welder"}};
    // Neither value is short in decimal or exact in binary, so the text needs enough digits for
    // the same double to be read back.
    r.times = {{0, 1.0 / 60}, {9, 0.0171234567891}};
    r.screens = {{0, 540, 960}, {4, 960, 540}};
    ember::InputFrame touch{3, {}};
    touch.snapshot.contacts = {{0, {1.5f, 2.25e-7f}, ember::PointerContact::State::Down},
                               {-1, {100, 200}, ember::PointerContact::State::Lifted},
                               {7, {3, 4}, ember::PointerContact::State::Canceled}};
    touch.snapshot.mousePosition = {0.1f, 1919.9f};
    touch.snapshot.mouseButtons = {true, false, true};
    touch.snapshot.keys[2] = true;
    // The second input has no contacts, which covers the empty list as well.
    r.inputs = {touch, {4, {}}};
    // Frames count from 0, so the count must be above the last record's frame, here 9.
    r.frames = 10;
    r.state = 0xfedcba9876543210ull;
    return r;
}

// A body with its checksum line, so that only the body's own fault can be what is refused.
std::string Sealed(const std::string& body) {
    ember::StateHash hash;
    // The sum covers the body with its last newline, and the check line itself is left out.
    hash.Add(body);
    return body + "check " + ember::StateHash::Hex(hash.value()) + "\n";
}

// As a tool that writes Windows line ends leaves a file.
std::string CrLf(const std::string& text) {
    std::string out;
    for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
    return out;
}

// Catches ReplayError alone: any other exception leaves the helper and fails the test that called
// it.
std::string Refusal(const std::string& text) {
    try {
        ember::Replay::Parse(text, "run.replay");
    } catch (const ember::ReplayError& e) {
        return e.what();
    }
    return "accepted";
}

} // namespace

TEST(ReplayFile, EveryRecordComesBackExactly) {
    const ember::Replay sample = Sample();
    const ember::Replay back = ember::Replay::Parse(sample.Text(), "run.replay");
    // Comparing the texts covers what is written, but a field that Text left out would be missed
    // on both sides. The direct comparisons below guard against that.
    EXPECT_EQ(back.Text(), sample.Text());
    EXPECT_EQ(back.store, sample.store);
    EXPECT_EQ(back.times[1].seconds, sample.times[1].seconds);
    EXPECT_EQ(back.inputs[0].snapshot.contacts[0].position.y, 2.25e-7f);
    EXPECT_EQ(back.inputs[0].snapshot.contacts[2].state, ember::PointerContact::State::Canceled);
    EXPECT_EQ(back.inputs[0].snapshot.keys[2], true);
    EXPECT_EQ(back.inputs[1].snapshot.contacts.size(), 0u);
    EXPECT_EQ(back.state, sample.state);
}

TEST(ReplayFile, AFaultyFileIsRefusedWithItsLine) {
    const std::string head = "meltfire replay 1\nseed 1\nlevel 0\ncontent 00000000000000aa\n";
    const std::string body = "time 0 0.016\nscreen 0 1080 1920\n";
    const std::string end = "end 5 0000000000000001\n";
    const std::string whole = Sealed(head + body + end);
    struct Case {
        std::string text;
        std::string says;
    };
    // The first header line is 18 characters with its newline, so substr(18) drops just that. "end
    // 5" allows frames 0 to 4, which puts an input at 5 past the end, and 2147483648 is one more
    // than a signed 32-bit count can hold. CrLf works on a text already sealed, so its checksum no
    // longer fits; the carriage return has to be reported first.
    const Case cases[] = {
        {Sealed(head + body + end), "accepted"},
        {Sealed("meltfire replay 2\n" + head.substr(18) + body + end), "run.replay is a replay of another version"},
        {Sealed(head + "store long x 1\n" + body + end), "run.replay is damaged: line 5: unknown value kind \"long\""},
        {Sealed(head + "store string a%4 b\n" + body + end), "line 5: bad escape in a key"},
        {Sealed(head + "time 0 nan\nscreen 0 1080 1920\n" + end), "line 5: a frame time is not a finite number"},
        {Sealed(head + "time 0 0.016\nscreen 0 0 1920\n" + end), "line 6: a screen side is 1 to 16384 pixels"},
        {Sealed(head + body + "input 2 0 0 8 0 0\n" + end), "line 7: unknown mouse buttons or keys"},
        {Sealed(head + body + "input 2 0 0 0 0 2 1 5 5 down 1 6 6 down\n" + end), "finger 1 is reported twice"},
        {Sealed(head + body + "input 2 0 0 0 0 1 1 5 5 pressed\n" + end), "unknown touch state \"pressed\""},
        {Sealed(head + body + "input 3 0 0 0 0 0\ninput 3 0 0 0 0 0\n" + end), "line 8: frames out of order"},
        {Sealed(head + body + "input 5 0 0 0 0 0\n" + end), "records past the last frame"},
        {Sealed(head + "screen 0 1080 1920\n" + end), "the first frame's time and screen are missing"},
        {Sealed(head + body + "end 0 0000000000000001\n"), "the run played no frames"},
        {Sealed(head + body + "end 2147483648 0000000000000001\n"), "more frames than a run can play"},
        {Sealed(head + body + end + "end 5 0000000000000001\n"), "line 8: expected the checksum line"},
        {Sealed(head + body), "line 7: expected \"end\""},
        {Sealed(head + body + "end 5 1 extra\n"), "line 7: unexpected \"extra\""},
        {head + body + end, "run.replay is cut short"},
        {CrLf(whole), "run.replay is damaged: line 1 ends in a carriage return"},
        {Sealed(head + "store int a 1\r\n" + body + end), "line 5 ends in a carriage return"},
        {whole.substr(0, whole.size() - 1) + "\r", "line 8 ends in a carriage return"},
        {"", "run.replay is not a replay of this game"},
    };
    // The message is searched, not compared whole, so a row can give just the part that tells its
    // fault.
    for (const Case& c : cases)
        EXPECT_NE(Refusal(c.text).find(c.says), std::string::npos) << Refusal(c.text) << "\n" << c.text;
}
