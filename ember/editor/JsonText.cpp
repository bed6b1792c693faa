/*
 * Edits JSON text by replacing only the stretch that changes, so spacing, number spelling and
 * member order elsewhere stay as written. The same document is held as the string, as a parsed
 * value for comparing, and as a flat list of nodes with offsets into the string; Reparse derives
 * the last two from the first. An edit finds its node by pointer, works out the layout from the
 * text around it, and hands one replacement to Splice, which reparses. Node references, child
 * indices and offsets therefore hold only until the next Splice. A pointer that leads nowhere
 * throws std::out_of_range.
 */
#include "ember/editor/JsonText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace ember {

namespace {

// Deeper than any content file; a hostile one fails here rather than on the stack.
constexpr int kMaxDepth = 512;

bool Space(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Splits a JSON pointer at its slashes and undoes the escapes, ~1 to a slash and ~0 to a tilde:
// "/a~1b/2" gives "a/b" and "2". The root pointer is empty text and gives no tokens, so Find stays
// at the first node.
std::vector<std::string> Tokens(const JsonText::Pointer& pointer) {
    std::vector<std::string> tokens;
    const std::string text = pointer.to_string();
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t next = std::min(text.find('/', at + 1), text.size());
        std::string token;
        for (std::size_t i = at + 1; i < next; ++i) {
            if (text[i] == '~' && i + 1 < next) {
                token += text[i + 1] == '1' ? '/' : '~';
                ++i;
            } else {
                token += text[i];
            }
        }
        tokens.push_back(std::move(token));
        at = next;
    }
    return tokens;
}

// Moves copied text from one indentation to another. The first line goes through untouched, since
// the copy starts at the value and not at its line's blanks. JSON strings cannot hold a raw
// newline, so a newline here is always layout and no string content is altered.
std::string Reindent(const std::string& written, const std::string& from, const std::string& to) {
    std::string out;
    std::size_t at = 0;
    while (true) {
        const std::size_t newline = written.find('\n', at);
        out.append(written, at, newline == std::string::npos ? std::string::npos : newline + 1 - at);
        if (newline == std::string::npos) break;
        at = newline + 1;
        // A line that does not begin with the old indentation is kept as it is.
        if (written.compare(at, from.size(), from) == 0) {
            out += to;
            at += from.size();
        }
    }
    return out;
}

} // namespace

JsonText::JsonText(std::string text) : text_(std::move(text)) {
    Reparse();
    // The unit is the step between the first two indented lines; a file of one line keeps one space.
    std::size_t line = text_.find('\n');
    std::size_t previous = 0;
    while (line != std::string::npos) {
        std::size_t width = 0;
        while (line + 1 + width < text_.size() && (text_[line + 1 + width] == ' ' || text_[line + 1 + width] == '\t'))
            ++width;
        // With lines indented 0, 2 and 4 the first growth is from 0 to 2, so the unit is those two
        // blanks. It is copied from the text, which keeps tabs as tabs.
        if (width > previous) {
            unit_ = text_.substr(line + 1 + previous, width - previous);
            break;
        }
        previous = width;
        line = text_.find('\n', line + 1);
    }
}

// Throws std::invalid_argument both for text that does not parse and for text nested too deep,
// which is the one type Splice catches. The value is assigned last, so after a failure the nodes
// and the value still match each other; putting text_ back is left to the caller.
void JsonText::Reparse() {
    nlohmann::json value;
    try {
        value = nlohmann::json::parse(text_);
    } catch (const nlohmann::json::exception& e) {
        throw std::invalid_argument(e.what());
    }
    std::vector<Node> previous;
    previous.swap(nodes_);
    try {
        std::size_t at = 0;
        Scan(at, 0);
    } catch (...) {
        nodes_.swap(previous);
        throw;
    }
    value_ = std::move(value);
}

// Records the value at `at` and, by recursion, what it holds, then leaves `at` just past it. Nodes
// are added before their children, so the root is node 0. The caller fills in key and parent,
// which leaves the root without either.
std::size_t JsonText::Scan(std::size_t& at, int depth) {
    if (depth > kMaxDepth) throw std::invalid_argument("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    const auto skip = [this, &at] {
        while (at < text_.size() && Space(text_[at])) ++at;
    };
    // A backslash skips the character after it too, so an escaped quote does not end the string.
    // The result is the offset just past the closing quote.
    const auto stringEnd = [this](std::size_t from) {
        std::size_t i = from + 1;
        while (i < text_.size() && text_[i] != '"') i += text_[i] == '\\' ? 2 : 1;
        return i + 1;
    };
    skip();
    // Kept as an index and not as a reference, because the recursive calls grow nodes_ and may
    // move its elements.
    const std::size_t index = nodes_.size();
    nodes_.emplace_back();
    nodes_[index].begin = at;
    const char c = at < text_.size() ? text_[at] : '\0';
    if (c == '{' || c == '[') {
        nodes_[index].open = c;
        const char close = c == '{' ? '}' : ']';
        ++at;
        skip();
        if (text_[at] == close) {
            ++at;
        } else {
            // The parser has passed the text already, so every member is a key, a colon and a value, followed by a
            // comma or the closing bracket.
            for (;;) {
                skip();
                std::size_t keyBegin = std::string::npos;
                std::string key;
                if (c == '{') {
                    keyBegin = at;
                    const std::size_t keyEnd = stringEnd(at);
                    // The key is decoded by the parser, so one written with escapes still matches
                    // the plain token that Find compares it with.
                    key = nlohmann::json::parse(text_.substr(keyBegin, keyEnd - keyBegin)).get<std::string>();
                    at = keyEnd;
                    skip();
                    ++at;
                }
                const std::size_t child = Scan(at, depth + 1);
                nodes_[child].keyBegin = keyBegin;
                nodes_[child].key = std::move(key);
                nodes_[child].parent = index;
                nodes_[index].children.push_back(child);
                skip();
                // Steps over the comma or the closing bracket in either case; only the bracket
                // ends the loop.
                if (text_[at++] == close) break;
            }
        }
    } else if (c == '"') {
        at = stringEnd(at);
    } else {
        while (at < text_.size() && !Space(text_[at]) && !std::strchr(",]}", text_[at])) ++at;
    }
    nodes_[index].end = at;
    return index;
}

// Returns null when a step leads nowhere, including a step into a plain value. The pointer goes
// into nodes_, so it must not be kept across an edit.
const JsonText::Node* JsonText::Find(const Pointer& at) const {
    const Node* node = &nodes_.front();
    for (const std::string& token : Tokens(at)) {
        const Node* next = nullptr;
        if (node->open == '{') {
            // The loop runs to the end on purpose: with a repeated key the last one wins, as it
            // does in the parsed value.
            for (const std::size_t child : node->children)
                if (nodes_[child].key == token) next = &nodes_[child];
        } else if (node->open == '[' && !token.empty() && token.find_first_not_of("0123456789") == std::string::npos &&
                   token.size() < 10) {
            // The checks above let through at most nine digits, so std::stoul neither throws nor
            // overflows. A token such as "-" finds nothing.
            const std::size_t index = std::stoul(token);
            if (index < node->children.size()) next = &nodes_[node->children[index]];
        }
        if (!next) return nullptr;
        node = next;
    }
    return node;
}

const JsonText::Node& JsonText::Container(const Pointer& at, char open) const {
    const Node* node = Find(at);
    if (!node || node->open != open)
        throw std::out_of_range("no " + std::string(open == '{' ? "object" : "list") + " at " + at.to_string());
    return *node;
}

// The recursion goes up one step at most, since a parent has at least this child. An empty root
// counts as not inline, so its first member gets a line of its own.
bool JsonText::Inline(const Node& container) const {
    if (!container.children.empty()) return text_.find('\n', container.begin) > container.end;
    // An empty container takes after the one that holds it.
    return container.parent != kNoParent && Inline(nodes_[container.parent]);
}

std::string JsonText::IndentAt(std::size_t at) const {
    const std::size_t line = at == 0 ? 0 : text_.rfind('\n', at - 1);
    const std::size_t start = line == std::string::npos ? 0 : line + 1;
    std::size_t end = start;
    while (end < text_.size() && (text_[end] == ' ' || text_[end] == '\t')) ++end;
    return text_.substr(start, end - start);
}

// Children already on their own lines set the indentation for new ones, even where it differs from
// the unit. Otherwise it is the container's line plus one unit: four blanks for a line indented by
// two with a unit of two.
std::string JsonText::InnerIndent(const Node& container) const {
    if (!container.children.empty() && !Inline(container)) {
        const Node& first = nodes_[container.children.front()];
        return IndentAt(first.keyBegin != std::string::npos ? first.keyBegin : first.begin);
    }
    return IndentAt(container.begin) + unit_;
}

// Writes a value to stand right after its key or separator, so the first line carries no
// indentation. With indent and unit both two blanks, a list that is not inlined has its items at
// four and its closing bracket at two; inlined it reads "[1, 2]". The choice passes down to
// everything nested.
std::string JsonText::Format(const nlohmann::ordered_json& value, bool inlined, const std::string& indent) const {
    if (!value.is_structured()) return value.dump();
    if (value.empty()) return value.is_object() ? "{}" : "[]";
    const std::string inner = indent + unit_;
    std::string out(1, value.is_object() ? '{' : '[');
    bool first = true;
    for (auto it = value.begin(); it != value.end(); ++it) {
        out += first ? (inlined ? "" : "\n" + inner) : (inlined ? ", " : ",\n" + inner);
        first = false;
        if (value.is_object()) out += nlohmann::json(it.key()).dump() + ": ";
        out += Format(*it, inlined, inner);
    }
    out += inlined ? "" : "\n" + indent;
    out += value.is_object() ? '}' : ']';
    return out;
}

// Numbers are equal when they round to the same float, so 6 matches 6.0 and a double 0.1 matches
// the float nearest to it. Member order does not count.
bool JsonText::SameAsContent(const nlohmann::json& a, const nlohmann::ordered_json& b) {
    if (a.is_number() && b.is_number()) return a.get<float>() == b.get<float>();
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!SameAsContent(a[i], b[i])) return false;
        return true;
    }
    if (a.is_object() && b.is_object()) {
        // Equal sizes and every key of b found in a mean the key sets are the same, so one
        // direction is enough.
        if (a.size() != b.size()) return false;
        for (auto it = b.begin(); it != b.end(); ++it)
            if (!a.contains(it.key()) || !SameAsContent(a[it.key()], *it)) return false;
        return true;
    }
    return nlohmann::json(b) == a;
}

// Replaces the characters from begin up to but not including end. If the result does not parse or
// nests too deep, the old text is restored and parsed again before std::logic_error is thrown, so
// text, nodes and value agree afterwards.
void JsonText::Splice(std::size_t begin, std::size_t end, const std::string& text) {
    const std::string before = text_;
    text_.replace(begin, end - begin, text);
    try {
        Reparse();
    } catch (const std::invalid_argument&) {
        text_ = before;
        Reparse();
        throw std::logic_error("an edit would have broken the file's JSON");
    }
}

void JsonText::Replace(const Pointer& at, const nlohmann::ordered_json& value) {
    const Node* node = Find(at);
    if (!node) throw std::out_of_range("nothing at " + at.to_string());
    // The same value again keeps the text as it was written ("6.0" stays, rather than becoming "6"); numbers are
    // the same when they read as the same float, as every number content holds is one. A list or object of the
    // same shape changes item by item, so only what differs is written anew.
    const nlohmann::json& old = value_.at(at);
    if (SameAsContent(old, value)) return;
    if (value.is_array() && old.is_array() && value.size() == old.size()) {
        // Each nested call may splice and reparse, after which `node` and `old` no longer refer to
        // anything valid. The loop uses only `at` and `value` for that reason, and so does the one
        // for objects below.
        for (std::size_t i = 0; i < value.size(); ++i) Replace(at / i, value[i]);
        return;
    }
    if (value.is_object() && old.is_object() && value.size() == old.size()) {
        bool sameKeys = true;
        for (auto it = value.begin(); it != value.end(); ++it) sameKeys = sameKeys && old.contains(it.key());
        if (sameKeys) {
            for (auto it = value.begin(); it != value.end(); ++it) Replace(at / it.key(), *it);
            return;
        }
    }
    // A member's indentation is taken from where its key stands, as the value itself may begin on
    // another line.
    const std::size_t start = node->keyBegin != std::string::npos ? node->keyBegin : node->begin;
    // A value written on one line stays on one; a plain value that becomes a list takes after its container.
    const bool oneLine = text_.find('\n', node->begin) > node->end;
    const bool inlined = oneLine && (node->open != 0 || (node->parent != kNoParent && Inline(nodes_[node->parent])));
    Splice(node->begin, node->end, Format(value, inlined, IndentAt(start)));
}

// A key that is already there keeps its place and goes through Replace; a new one is added after
// the last member.
void JsonText::Set(const Pointer& object, const std::string& key, const nlohmann::ordered_json& value) {
    const Node& container = Container(object, '{');
    if (Contains(object / key)) return Replace(object / key, value);
    AddToContainer(container, container.children.size(), key, true, value, nullptr, {});
}

// An index equal to the list's size is allowed and appends.
void JsonText::Insert(const Pointer& array, std::size_t index, const nlohmann::ordered_json& value) {
    const Node& container = Container(array, '[');
    if (index > container.children.size()) throw std::out_of_range("no place " + std::to_string(index) + " in a list");
    AddToContainer(container, index, {}, false, value, nullptr, {});
}

// Copies the characters as written and not the parsed value, so number spelling, member order and
// line breaks survive; only the indentation is fitted to the new place.
void JsonText::InsertCopy(const Pointer& from, const Pointer& array, std::size_t index) {
    const Node* node = Find(from);
    if (!node) throw std::out_of_range("nothing at " + from.to_string());
    const std::string written = text_.substr(node->begin, node->end - node->begin);
    const std::string writtenIndent = IndentAt(node->keyBegin != std::string::npos ? node->keyBegin : node->begin);
    const Node& container = Container(array, '[');
    if (index > container.children.size()) throw std::out_of_range("no place " + std::to_string(index) + " in a list");
    AddToContainer(container, index, {}, false, nullptr, &written, writtenIndent);
}

// Shared by Set, Insert and InsertCopy. When `written` is given it is used and `value` is ignored.
// `container` lies in nodes_, so everything is worked out before the single Splice that ends each
// branch.
void JsonText::AddToContainer(const Node& container, std::size_t index, const std::string& key, bool member,
                              const nlohmann::ordered_json& value, const std::string* written,
                              const std::string& writtenIndent) {
    const bool inlined = Inline(container);
    const std::string indent = InnerIndent(container);
    std::string body = member ? nlohmann::json(key).dump() + ": " : std::string();
    body += written ? Reindent(*written, writtenIndent, indent) : Format(value, inlined, indent);
    const std::string separator = inlined ? ", " : ",\n" + indent;
    const std::vector<std::size_t>& children = container.children;
    if (children.empty()) {
        const char close = container.open == '{' ? '}' : ']';
        const std::string text =
            inlined ? std::string(1, container.open) + body + close
                    : std::string(1, container.open) + "\n" + indent + body + "\n" + IndentAt(container.begin) + close;
        return Splice(container.begin, container.end, text);
    }
    if (index == children.size()) {
        const std::size_t end = nodes_[children.back()].end;
        return Splice(end, end, separator + body);
    }
    // The separator goes after the new item, and the next one keeps its text: putting 2 at index 1
    // of "[1, 3]" inserts "2, " before the 3.
    const Node& next = nodes_[children[index]];
    const std::size_t start = next.keyBegin != std::string::npos ? next.keyBegin : next.begin;
    Splice(start, start, body + separator);
}

// The root cannot be removed, so the node found here has a parent.
void JsonText::Erase(const Pointer& at) {
    if (at.empty() || !Find(at)) throw std::out_of_range("nothing to remove at " + at.to_string());
    const Node* node = Find(at);
    const Node* parent = &nodes_[node->parent];
    const std::vector<std::size_t>& children = parent->children;
    std::size_t i = 0;
    while (&nodes_[children[i]] != node) ++i;
    const auto start = [this](std::size_t child) {
        const Node& n = nodes_[child];
        return n.keyBegin != std::string::npos ? n.keyBegin : n.begin;
    };
    if (children.size() == 1) return Splice(parent->begin, parent->end, parent->open == '{' ? "{}" : "[]");
    // Cutting from the end of the previous item takes the comma before this one along: "[1, 2, 3]"
    // without its 2 loses ", 2". The first item has none before it, so the cut below runs to the
    // start of the second, which moves into its place.
    if (i > 0) return Splice(nodes_[children[i - 1]].end, node->end, "");
    Splice(start(children[0]), start(children[1]), "");
}

// Infinities and NaN become null, as JSON has no way to write them.
nlohmann::ordered_json JsonText::Number(float value) {
    if (!std::isfinite(value)) return nullptr;
    // Whole values are stored as integers, so 6.0f is written "6". The bound keeps the cast well
    // within 64 bits.
    if (value == std::trunc(value) && std::fabs(value) < 1e15f) return static_cast<std::int64_t>(value);
    char digits[32];
    // Gives the shortest digits that read back as the same float. Through them 0.1f becomes the
    // double 0.1 and is written "0.1"; widened directly it would be written with a long tail of
    // digits.
    const auto written = std::to_chars(digits, digits + sizeof(digits), value);
    return std::strtod(std::string(digits, written.ptr).c_str(), nullptr);
}

} // namespace ember
