// ContentError: authored data that breaks a rule. Readers of nested values prepend the field names on the way
// out, so the loader can name the file, the object path and the full field path.
#pragma once

#include <stdexcept>
#include <string>

namespace ember {

class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& message) : std::runtime_error(message), message_(message) {}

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
