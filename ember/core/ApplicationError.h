// ApplicationError: A failure raised on purpose by game code.
#pragma once

#include <stdexcept>
#include <string>

namespace ember {

class ApplicationError : public std::runtime_error {
public:
    explicit ApplicationError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace ember
