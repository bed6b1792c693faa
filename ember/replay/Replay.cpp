/*
 * Turns a recorded run into lines of text and back. Text writes a header, the preference store,
 * the time, screen and input records merged by frame, an end line and a checksum over all of it.
 * Parse first checks line endings and the checksum, then walks the lines in that same order with a
 * Line cursor, and any breach throws a ReplayError. Read puts file checks before Parse and a
 * content comparison after it; Write hands the text to WholeFile. A change to the format has to be
 * made on both sides, in Text and in Parse.
 */
#include "ember/replay/Replay.h"

#include "ember/core/StateHash.h"
#include "ember/core/WholeFile.h"
#include "ember/replay/ReplayError.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

namespace ember {

namespace {

// The trailing space belongs to the prefix: the version number follows it directly. Parse also
// uses it to tell a damaged replay from some other file.
constexpr std::string_view kMagic = "meltfire replay ";
constexpr std::string_view kCheck = "check ";
// A stalled windowed frame can be long, but not this long.
constexpr double kMaxFrameSeconds = 3600;
constexpr int kMaxScreenSide = 16384;
constexpr size_t kMaxTouches = 64;

// Both sides hash everything up to and including the line feed before the checksum line.
uint64_t Checksum(std::string_view text) {
    StateHash hash;
    hash.Add(text);
    return hash.value();
}

// Keys and texts go in as one token each: a space, a percent sign and any byte outside printable ASCII as %XX.
std::string Encode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        // The limit of 0x20 takes in the space, which separates tokens, and the percent sign must
        // be escaped because it opens an escape: "a b%" becomes "a%20b%25". The unsigned byte
        // keeps the shifts from giving a negative index for bytes above 0x7F.
        if (byte <= 0x20 || byte >= 0x7F || c == '%')
            out += {'%', kHex[byte >> 4], kHex[byte & 0xF]};
        else
            out += c;
    }
    return out;
}

// Without a precision, to_chars writes the shortest text that reads back as exactly the same
// floating-point value, whatever the locale, so a replay loses no bits. 32 characters hold the
// longest double (24) and any 64-bit integer (20).
template <class T> std::string Number(T value) {
    char text[32];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

// Starts with a space because it continues the input line. One finger with id 0 held at (270, 480)
// gives " 1 0 270 480 down"; no touches give " 0".
std::string Touches(const InputSnapshot& s) {
    std::string out = " " + Number(s.contacts.size());
    for (const PointerContact& c : s.contacts) {
        const char* state = c.state == PointerContact::State::Down     ? "down"
                            : c.state == PointerContact::State::Lifted ? "lifted"
                                                                       : "canceled";
        out += " " + Number(c.id) + " " + Number(c.position.x) + " " + Number(c.position.y) + " " + state;
    }
    return out;
}

// Flag i becomes bit i, so {true, false, true} gives 5; ReadSnapshot unpacks in the same order.
// `count` must not exceed the bits of an unsigned.
unsigned Bits(const bool* flags, size_t count) {
    unsigned bits = 0;
    for (size_t i = 0; i < count; ++i) bits |= flags[i] ? 1u << i : 0u;
    return bits;
}

// Reads one line's tokens in turn; every failure names the line.
class Line {
public:
    Line(std::string_view text, size_t number, const std::string& name) : text_(text), number_(number), name_(name) {}

    [[noreturn]] void Fail(const std::string& what) const {
        throw ReplayError(name_ + " is damaged: line " + std::to_string(number_) + ": " + what);
    }

    std::string_view Token(const char* what) {
        if (at_ >= text_.size()) Fail(std::string("expected ") + what);
        // Without a further space, find gives npos and min brings it back to the line's end. `at_`
        // then lands one past the end: after both tokens of "seed 7" it is 7 for a length of 6,
        // which Token and End take as used up. Two spaces in a row make an empty token, which
        // fails.
        const size_t end = std::min(text_.find(' ', at_), text_.size());
        const std::string_view token = text_.substr(at_, end - at_);
        at_ = end + 1;
        if (token.empty()) Fail(std::string("expected ") + what);
        return token;
    }

    void Word(std::string_view word) {
        if (Token(std::string(word).c_str()) != word) Fail("expected \"" + std::string(word) + "\"");
    }

    template <class T> T Read(const char* what, int base = 10) {
        const std::string_view token = Token(what);
        T value{};
        std::from_chars_result result;
        if constexpr (std::is_floating_point_v<T>)
            result = std::from_chars(token.data(), token.data() + token.size(), value);
        else
            result = std::from_chars(token.data(), token.data() + token.size(), value, base);
        // The whole token must be consumed, so "12x" fails, as does a number too large for T. For
        // unsigned types from_chars accepts no minus sign, so "-1" fails instead of wrapping
        // round.
        if (result.ec != std::errc() || result.ptr != token.data() + token.size())
            Fail(std::string("expected ") + what + ", got \"" + std::string(token) + "\"");
        if constexpr (std::is_floating_point_v<T>)
            if (!std::isfinite(value)) Fail(std::string(what) + " is not a finite number");
        return value;
    }

    uint64_t Hex(const char* what) { return Read<uint64_t>(what, 16); }

    std::string Text(const char* what) {
        const std::string_view token = Token(what);
        std::string out;
        for (size_t i = 0; i < token.size(); ++i) {
            if (token[i] != '%') {
                out += token[i];
                continue;
            }
            unsigned byte = 0;
            // Both digits must lie inside the token: in "a%2" the escape starts at 1, and 1 + 2
            // reaches the length of 3, so it fails.
            if (i + 2 >= token.size()) Fail(std::string("bad escape in ") + what);
            const auto result = std::from_chars(token.data() + i + 1, token.data() + i + 3, byte, 16);
            if (result.ec != std::errc() || result.ptr != token.data() + i + 3)
                Fail(std::string("bad escape in ") + what);
            out += static_cast<char>(byte);
            // Skips the two digits; the loop's own step passes the percent sign.
            i += 2;
        }
        return out;
    }

    // Called once a line's values are read, so leftover tokens are an error and not silently
    // ignored.
    void End() const {
        if (at_ < text_.size()) Fail("unexpected \"" + std::string(text_.substr(at_)) + "\"");
    }

private:
    // The text is a view and the name a reference, so a Line must not outlive the text and the
    // name given to Parse.
    std::string_view text_;
    size_t at_ = 0;
    size_t number_;
    const std::string& name_;
};

InputSnapshot ReadSnapshot(Line& line) {
    InputSnapshot s;
    s.mousePosition.x = line.Read<float>("the mouse's x");
    s.mousePosition.y = line.Read<float>("the mouse's y");
    const auto buttons = line.Read<unsigned>("the mouse buttons");
    const auto keys = line.Read<unsigned>("the keys");
    // A bit left after the shift belongs to a button or key this build does not have. With three
    // buttons, 7 >> 3 is 0 and passes, while 8 >> 3 is 1 and fails.
    if (buttons >> InputSnapshot::kMouseButtons || keys >> kKeyCodes) line.Fail("unknown mouse buttons or keys");
    for (size_t i = 0; i < s.mouseButtons.size(); ++i) s.mouseButtons[i] = buttons >> i & 1u;
    for (size_t i = 0; i < s.keys.size(); ++i) s.keys[i] = keys >> i & 1u;
    const auto count = line.Read<size_t>("the number of touches");
    // Checked before the loop, which compares each touch with those before it.
    if (count > kMaxTouches) line.Fail("more than " + std::to_string(kMaxTouches) + " touches");
    for (size_t i = 0; i < count; ++i) {
        PointerContact c;
        c.id = line.Read<int>("a finger id");
        c.position.x = line.Read<float>("a touch's x");
        c.position.y = line.Read<float>("a touch's y");
        const std::string_view state = line.Token("a touch state");
        if (state == "down")
            c.state = PointerContact::State::Down;
        else if (state == "lifted")
            c.state = PointerContact::State::Lifted;
        else if (state == "canceled")
            c.state = PointerContact::State::Canceled;
        else
            line.Fail("unknown touch state \"" + std::string(state) + "\"");
        for (const PointerContact& other : s.contacts)
            if (other.id == c.id) line.Fail("finger " + std::to_string(c.id) + " is reported twice");
        s.contacts.push_back(c);
    }
    line.End();
    return s;
}

} // namespace

std::string Replay::Text() const {
    std::ostringstream out;
    out << kMagic << kVersion << "\nseed " << seed << "\nlevel " << level << "\ncontent " << StateHash::Hex(content)
        << "\n";
    for (const PrefsEntry& e : store) {
        out << "store ";
        switch (e.kind) {
        case PrefsEntry::Kind::Int: out << "int " << Encode(e.key) << " " << e.intValue; break;
        case PrefsEntry::Kind::Float: out << "float " << Encode(e.key) << " " << Number(e.floatValue); break;
        case PrefsEntry::Kind::String: out << "string " << Encode(e.key) << " " << Encode(e.stringValue); break;
        }
        out << "\n";
    }
    // One frame's records together, in frame order.
    size_t t = 0, s = 0, i = 0;
    while (t < times.size() || s < screens.size() || i < inputs.size()) {
        // A list that is used up stands in as UINT32_MAX, so the smallest waiting frame wins.
        // Times at 0 and 3, a screen at 0 and inputs at 0 and 2 come out as time 0, screen 0,
        // input 0, input 2, time 3. Each pass writes at least the record it picked, so the loop
        // ends.
        const uint32_t frame = std::min({t < times.size() ? times[t].frame : UINT32_MAX,
                                         s < screens.size() ? screens[s].frame : UINT32_MAX,
                                         i < inputs.size() ? inputs[i].frame : UINT32_MAX});
        for (; t < times.size() && times[t].frame == frame; ++t)
            out << "time " << frame << " " << Number(times[t].seconds) << "\n";
        for (; s < screens.size() && screens[s].frame == frame; ++s)
            out << "screen " << frame << " " << screens[s].width << " " << screens[s].height << "\n";
        for (; i < inputs.size() && inputs[i].frame == frame; ++i) {
            const InputSnapshot& snap = inputs[i].snapshot;
            out << "input " << frame << " " << Number(snap.mousePosition.x) << " " << Number(snap.mousePosition.y)
                << " " << Bits(snap.mouseButtons.data(), snap.mouseButtons.size()) << " "
                << Bits(snap.keys.data(), snap.keys.size()) << Touches(snap) << "\n";
        }
    }
    out << "end " << frames << " " << StateHash::Hex(state) << "\n";
    const std::string body = out.str();
    return body + std::string(kCheck) + StateHash::Hex(Checksum(body)) + "\n";
}

Replay Replay::Parse(std::string_view text, const std::string& name) {
    // Lines end in LF alone; a replay that went through a tool writing CR LF is said to be so, rather than cut short.
    if (text.starts_with(kMagic)) {
        size_t cr = text.find("\r\n");
        // A file cut between CR and LF ends in a lone CR, which the search for the pair misses.
        if (cr == std::string_view::npos && text.ends_with('\r')) cr = text.size() - 1;
        if (cr != std::string_view::npos)
            throw ReplayError(name + " is damaged: line " +
                              std::to_string(std::count(text.begin(), text.begin() + cr, '\n') + 1) +
                              " ends in a carriage return; a replay's lines end in LF alone");
    }
    // The checksum line comes last, so a file cut anywhere has lost it.
    const size_t lastStart = text.size() < 2 ? 0 : text.rfind('\n', text.size() - 2) + 1;
    // The search starts at size - 2 to step over the final line feed: in "ab\ncd\n" it finds index
    // 2, and the last line starts at 3. If there is no earlier line feed, npos + 1 wraps to 0 and
    // the whole text is the last line.
    const std::string_view last = text.substr(lastStart);
    // 17 is the 16 hex digits and the line feed.
    if (text.empty() || text.back() != '\n' || !last.starts_with(kCheck) || last.size() != kCheck.size() + 17) {
        if (!text.starts_with(kMagic)) throw ReplayError(name + " is not a replay of this game");
        throw ReplayError(name + " is cut short: it does not end with its checksum line");
    }
    const std::string_view body = text.substr(0, lastStart);
    uint64_t check = 0;
    const auto hex = last.substr(kCheck.size(), 16);
    // from_chars must reach the end of the 16 characters, so a stray character among them counts
    // as damage even if the digits before it parse.
    if (std::from_chars(hex.data(), hex.data() + hex.size(), check, 16).ptr != hex.data() + hex.size() ||
        check != Checksum(body))
        throw ReplayError(name + " is damaged: its checksum does not match what it holds");

    std::vector<std::string_view> lines;
    for (size_t at = 0; at < body.size();) {
        // The body is empty or ends in a line feed, since lastStart is 0 or just after one, so
        // this search finds an end for each line.
        const size_t end = body.find('\n', at);
        lines.push_back(body.substr(at, end - at));
        at = end + 1;
    }
    size_t n = 0;
    // Takes line n, checks its first word and returns the cursor placed after it. When the lines
    // have run out, the error names the line that should have followed.
    const auto next = [&](std::string_view word) -> Line {
        const std::string_view text = n < lines.size() ? lines[n] : std::string_view();
        Line line(text, n + 1, name);
        if (n >= lines.size()) line.Fail("expected \"" + std::string(word) + "\"");
        ++n;
        line.Word(word);
        return line;
    };
    // Looks without consuming. The space after the word must be there, so a line starting with
    // "times" does not pass for "time".
    const auto peek = [&](std::string_view word) {
        return n < lines.size() && lines[n].starts_with(word) && lines[n].size() > word.size() &&
               lines[n][word.size()] == ' ';
    };

    Replay r;
    {
        if (lines.empty() || !lines[0].starts_with(kMagic)) throw ReplayError(name + " is not a replay of this game");
        Line line(lines[0].substr(kMagic.size()), 1, name);
        // Checked before any other field, so a replay in another format is reported as such and
        // not as damaged.
        if (line.Read<int>("a version") != kVersion)
            throw ReplayError(name + " is a replay of another version of this game (this one reads version " +
                              std::to_string(kVersion) + ")");
        line.End();
        ++n;
    }
    {
        Line line = next("seed");
        r.seed = line.Read<uint32_t>("a seed");
        line.End();
    }
    {
        Line line = next("level");
        r.level = line.Read<int>("a level");
        if (r.level < 0) line.Fail("a level is 0 or more");
        line.End();
    }
    {
        Line line = next("content");
        r.content = line.Hex("the content's digest");
        line.End();
    }
    while (peek("store")) {
        Line line = next("store");
        PrefsEntry e;
        const std::string_view kind = line.Token("a value kind");
        e.key = line.Text("a key");
        // This branch sets no kind and so depends on PrefsEntry starting out as Kind::Int.
        if (kind == "int") {
            e.intValue = line.Read<int>("a whole number");
        } else if (kind == "float") {
            e.kind = PrefsEntry::Kind::Float;
            e.floatValue = line.Read<float>("a number");
        } else if (kind == "string") {
            e.kind = PrefsEntry::Kind::String;
            e.stringValue = line.Text("a text");
        } else {
            line.Fail("unknown value kind \"" + std::string(kind) + "\"");
        }
        line.End();
        r.store.push_back(std::move(e));
    }
    // Each kind of record in rising frame order; the end line's frame count bounds them all.
    const auto frameAfter = [](Line& line, auto& records) {
        const auto frame = line.Read<uint32_t>("a frame");
        // Equal frames are refused too, so a kind has at most one record per frame. Each kind is
        // compared only with its own last record: a screen at frame 5 may follow an input at frame
        // 5.
        if (!records.empty() && frame <= records.back().frame) line.Fail("frames out of order");
        return frame;
    };
    for (;;) {
        if (peek("time")) {
            Line line = next("time");
            const uint32_t frame = frameAfter(line, r.times);
            const auto seconds = line.Read<double>("a frame time");
            // Read has already refused NaN, which would slip through both comparisons.
            if (seconds <= 0 || seconds > kMaxFrameSeconds) line.Fail("a frame time is above 0 and at most an hour");
            line.End();
            r.times.push_back({frame, seconds});
        } else if (peek("screen")) {
            Line line = next("screen");
            const uint32_t frame = frameAfter(line, r.screens);
            const int width = line.Read<int>("a width");
            const int height = line.Read<int>("a height");
            if (width < 1 || height < 1 || width > kMaxScreenSide || height > kMaxScreenSide)
                line.Fail("a screen side is 1 to " + std::to_string(kMaxScreenSide) + " pixels");
            line.End();
            r.screens.push_back({frame, width, height});
        } else if (peek("input")) {
            Line line = next("input");
            const uint32_t frame = frameAfter(line, r.inputs);
            // ReadSnapshot checks the end of the line itself.
            r.inputs.push_back({frame, ReadSnapshot(line)});
        } else {
            break;
        }
    }
    // The first line that is no record must be the end line, so an unknown word is reported here
    // as a missing "end". The cursor is kept so that the checks below can name its line.
    Line end = next("end");
    r.frames = end.Read<uint32_t>("a frame count");
    r.state = end.Hex("the state hash");
    end.End();
    if (n != lines.size()) Line(lines[n], n + 1, name).Fail("expected the checksum line");
    if (r.frames == 0) end.Fail("the run played no frames");
    if (r.frames > static_cast<uint32_t>(INT_MAX)) end.Fail("more frames than a run can play");
    // Inputs may be absent altogether, but frame 0 needs both a time and a screen. This also
    // guarantees that the calls to back() below have an element.
    if (r.times.empty() || r.times.front().frame != 0 || r.screens.empty() || r.screens.front().frame != 0)
        end.Fail("the first frame's time and screen are missing");
    // Frames count from 0: in a run of 100 the last is 99, and a record at 100 is refused. Since
    // each list rises, testing its last record covers the rest.
    const auto past = [&](uint32_t frame) { return frame >= r.frames; };
    if (past(r.times.back().frame) || past(r.screens.back().frame) ||
        (!r.inputs.empty() && past(r.inputs.back().frame)))
        end.Fail("records past the last frame");
    return r;
}

Replay Replay::Read(const std::filesystem::path& file, uint64_t content) {
    const std::string name = file.string();
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    // Directories, pipes and missing files are turned away before anything is opened.
    if (error || !std::filesystem::is_regular_file(status))
        throw ReplayError("cannot read the replay " + name + ": " +
                          (error ? error.message() : std::string("not a regular file")));
    const uintmax_t size = std::filesystem::file_size(file, error);
    // The size is checked before a buffer of that size is allocated.
    if (error || size > kMaxFileBytes)
        throw ReplayError("cannot read the replay " + name + ": " +
                          (error ? error.message() : "larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB"));
    // Binary mode keeps the bytes as stored, so the checksum and the carriage return test see the
    // real line endings.
    std::ifstream in(file, std::ios::binary);
    std::string text(static_cast<size_t>(size), '\0');
    // Fails as well when the file could not be opened or has shrunk since its size was taken. An
    // empty file passes, and Parse then says it is not a replay.
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
        throw ReplayError("cannot read the replay " + name + ": " + std::strerror(errno));
    Replay r = Parse(text, name);
    // Compared after Parse, so a damaged file is reported as damaged and not as recorded on other
    // content.
    if (r.content != content)
        throw ReplayError(name + " was recorded on other content (digest " + StateHash::Hex(r.content) +
                          ", this tree's is " + StateHash::Hex(content) + ")");
    return r;
}

void Replay::Write(const std::filesystem::path& file) const {
    try {
        WholeFile::Write(file, Text());
    } catch (const std::runtime_error& e) {
        throw ReplayError(e.what());
    }
}

} // namespace ember
