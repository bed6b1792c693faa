// ContentLoadError: broken content, one located line per problem ("file: object path: field: what is wrong").
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace ember {

class ContentLoadError : public std::runtime_error {
public:
    explicit ContentLoadError(std::vector<std::string> errors)
        : std::runtime_error(Join(errors)), errors_(std::move(errors)) {}
    const std::vector<std::string>& errors() const { return errors_; }

private:
    static std::string Join(const std::vector<std::string>& lines) {
        std::string all;
        for (const std::string& line : lines) all += (all.empty() ? "" : "\n") + line;
        return all;
    }
    std::vector<std::string> errors_;
};

} // namespace ember
