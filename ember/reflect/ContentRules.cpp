/*
 * Runs each object past every registered checker in the order added, leaving the checker to skip
 * types not its own.
 */
#include "ember/reflect/ContentRules.h"

#include <vector>

namespace ember {

namespace {
std::vector<std::function<void(const Object&, RuleReport&)>>& Checkers() {
    // Built on first use, so a rule added during static initialisation finds the list ready.
    static std::vector<std::function<void(const Object&, RuleReport&)>> checkers;
    return checkers;
}
} // namespace

void ContentRules::AddChecker(std::function<void(const Object&, RuleReport&)> checker) {
    Checkers().push_back(std::move(checker));
}

void ContentRules::Check(const Object& object, RuleReport& report) {
    for (const auto& checker : Checkers()) checker(object, report);
}

} // namespace ember
