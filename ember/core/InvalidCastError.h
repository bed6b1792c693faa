// InvalidCastError: A value was not of the type its user asked for.
#pragma once

#include <stdexcept>
#include <string>

namespace ember {

class InvalidCastError : public std::runtime_error {
public:
    explicit InvalidCastError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace ember
