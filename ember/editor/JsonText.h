// JsonText: the text of a JSON content file, edited in place. An edit replaces, adds or removes one value and keeps
// every other byte as it was written, so a file saved after an edit differs from the original only there. New
// text follows the file's own layout: its indent unit, one member or item a line inside a container laid out so,
// all on one line inside one written inline.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <string>
#include <vector>

namespace ember {

class JsonText {
public:
    using Pointer = nlohmann::json::json_pointer;

    // Throws std::invalid_argument with the parser's reason when `text` is not JSON.
    explicit JsonText(std::string text);

    const std::string& Text() const { return text_; }
    const nlohmann::json& Value() const { return value_; }
    bool Contains(const Pointer& at) const { return Find(at) != nullptr; }

    // Values are ordered, so new members keep the order a designer reads them in; each edit throws std::out_of_range
    // when `at` (or the container) names nothing, or is of the wrong kind.
    void Replace(const Pointer& at, const nlohmann::ordered_json& value);
    // Replaces the member, or adds it at the end of the object.
    void Set(const Pointer& object, const std::string& key, const nlohmann::ordered_json& value);
    // Before item `index`; the array's size puts it last.
    void Insert(const Pointer& array, std::size_t index, const nlohmann::ordered_json& value);
    // The text of the value at `from`, as written, inserted as an item of `array` (a copy keeps its layout).
    void InsertCopy(const Pointer& from, const Pointer& array, std::size_t index);
    // A member or an item.
    void Erase(const Pointer& at);

    // A float as a designer writes it: the shortest decimal that reads back as the same float, and a whole
    // number without a fraction.
    static nlohmann::ordered_json Number(float value);

private:
    static constexpr std::size_t kNoParent = static_cast<std::size_t>(-1);
    struct Node {
        std::size_t begin = 0; // the value's text
        std::size_t end = 0;
        std::size_t keyBegin = std::string::npos; // a member's key
        std::string key;
        char open = 0; // '{' or '[' for a container
        std::size_t parent = kNoParent;
        std::vector<std::size_t> children;
    };

    // Whether the file's value and a new one are the same to the game: numbers read as the same float.
    static bool SameAsContent(const nlohmann::json& written, const nlohmann::ordered_json& value);
    void Reparse();
    std::size_t Scan(std::size_t& at, int depth);
    const Node* Find(const Pointer& at) const;
    const Node& Container(const Pointer& at, char open) const;
    bool Inline(const Node& container) const;
    // The white space that starts the line holding `at`.
    std::string IndentAt(std::size_t at) const;
    // The indent of a container's members or items.
    std::string InnerIndent(const Node& container) const;
    std::string Format(const nlohmann::ordered_json& value, bool inlined, const std::string& indent) const;
    void AddToContainer(const Node& container, std::size_t index, const std::string& key, bool member,
                        const nlohmann::ordered_json& value, const std::string* written,
                        const std::string& writtenIndent);
    void Splice(std::size_t begin, std::size_t end, const std::string& text);

    std::string text_;
    nlohmann::json value_;
    std::vector<Node> nodes_;
    std::string unit_ = " ";
};

} // namespace ember
