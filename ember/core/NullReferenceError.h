// NullReferenceError: A missing or destroyed object was used.
#pragma once

#include <stdexcept>
#include <string>

namespace ember {

class NullReferenceError : public std::runtime_error {
public:
    explicit NullReferenceError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace ember
