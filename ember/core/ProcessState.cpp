#include "ember/core/ProcessState.h"

#include "ember/core/ApplicationError.h"
#include "ember/core/World.h"

namespace ember {

namespace {
std::vector<ProcessState::Part>& Parts() {
    static std::vector<ProcessState::Part> parts;
    return parts;
}
} // namespace

bool ProcessState::Register(Part part) {
    Parts().push_back(part);
    return true;
}

void ProcessState::ResetAll() {
    // A world's objects hold on to state of the process (listeners, pooled copies): resetting under them would
    // leave them pointing at nothing.
    if (World::CurrentOrNull()) throw ApplicationError("the process state cannot be reset while a world runs");
    for (const Part& part : Parts())
        if (part.reset) part.reset();
}

std::vector<std::pair<std::string, std::string>> ProcessState::Describe() {
    std::vector<std::pair<std::string, std::string>> lines;
    for (const Part& part : Parts())
        if (part.describe) lines.emplace_back(part.name, part.describe());
    return lines;
}

} // namespace ember
