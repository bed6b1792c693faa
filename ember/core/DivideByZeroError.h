// DivideByZeroError: A division by a zero count.
#pragma once

#include <stdexcept>
#include <string>

namespace ember {

class DivideByZeroError : public std::runtime_error {
public:
    explicit DivideByZeroError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace ember
