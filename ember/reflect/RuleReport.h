// RuleReport: what a type's content rules found wrong in one authored object, field by field.
#pragma once

#include <string>
#include <vector>

namespace ember {

class RuleReport {
public:
    struct Failure {
        std::string field;
        std::string message;
    };
    void Fail(std::string field, std::string message) { failures_.push_back({std::move(field), std::move(message)}); }
    const std::vector<Failure>& failures() const { return failures_; }

private:
    std::vector<Failure> failures_;
};

} // namespace ember
