// ReplayError: a replay file that cannot be played (unreadable, damaged, cut short, of other content); the message
// is one line that names the file and says why.
#pragma once

#include <stdexcept>

namespace ember {

class ReplayError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace ember
