/*
 * Keeps one process-wide list of checks, which Run calls in the order they were added.
 */
#include "ember/content/SceneChecks.h"

namespace ember {

namespace {
// A function-local static is built on first use, so Add works even during static initialisation.
std::vector<SceneChecks::Check>& Checks() {
    static std::vector<SceneChecks::Check> checks;
    return checks;
}
} // namespace

void SceneChecks::Add(Check check) { Checks().push_back(std::move(check)); }

void SceneChecks::Run(const Scene& scene, std::vector<std::string>& errors) {
    for (const Check& check : Checks()) check(scene, errors);
}

} // namespace ember
