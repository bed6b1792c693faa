// ContentError: authored data that breaks a rule. Readers of nested values prepend the field names on the way
// out, so the loader can name the file, the object path and the full field path.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ember {

class ContentError : public std::runtime_error {
public:
    // An error line quotes authored text; past this many bytes a part is cut short, so a hostile value cannot make
    // a line of megabytes.
    static constexpr std::size_t kMaxPart = 200;

    explicit ContentError(const std::string& message) : std::runtime_error(Clip(message)), message_(what()) {}

    // `text` cut to at most `limit` bytes at a UTF-8 character boundary, saying how long it was when cut.
    static std::string Clip(std::string_view text, std::size_t limit = kMaxPart) {
        if (text.size() <= limit) return std::string(text);
        std::size_t cut = limit;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
        return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
    }

    // "field" for the outermost caller, "a.b[2].c" once nested readers have prepended their parts.
    const std::string& FieldPath() const { return fieldPath_; }
    const std::string& Message() const { return message_; }

    void PrependField(const std::string& name) {
        if (fieldPath_.empty() || fieldPath_.front() == '[')
            fieldPath_ = name + fieldPath_;
        else
            fieldPath_ = name + "." + fieldPath_;
    }
    void PrependIndex(size_t index) {
        const bool dot = !fieldPath_.empty() && fieldPath_.front() != '[';
        fieldPath_ = "[" + std::to_string(index) + "]" + (dot ? "." : "") + fieldPath_;
    }

private:
    std::string message_;
    std::string fieldPath_;
};

} // namespace ember
