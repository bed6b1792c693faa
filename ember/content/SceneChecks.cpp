/*
 * Keeps one list of checks for errors and one for warnings, and runs both over a scene in the
 * order the checks were added, errors first.
 */
#include "ember/content/SceneChecks.h"

namespace ember {

namespace {
std::vector<SceneChecks::Check>& Checks(bool warnings) {
    // Built on first use, so a check can be added during static initialization of another source
    // file.
    static std::vector<SceneChecks::Check> errorChecks;
    static std::vector<SceneChecks::Check> warningChecks;
    return warnings ? warningChecks : errorChecks;
}
} // namespace

void SceneChecks::Add(Check check) { Checks(false).push_back(std::move(check)); }

void SceneChecks::AddWarning(Check check) { Checks(true).push_back(std::move(check)); }

void SceneChecks::Run(const Scene& scene, std::vector<std::string>& errors, std::vector<std::string>& warnings) {
    for (const Check& check : Checks(false)) check(scene, errors);
    for (const Check& check : Checks(true)) check(scene, warnings);
}

} // namespace ember
