// ContentRules: checks a type puts on its authored values beyond their kinds (a count of at least 1, a quota
// above 0). Declared next to the fields in Describe:
//     ember::ContentRules::Require(type, "count", "must be at least 1", [](const Wave& w) { return w.count >= 1; });
// The loader checks every loaded object against the rules of its type and of its bases, and against the components
// they declared they take without a check (TypeBuilder::Needs and its kin). A rule made with Require shows, in the
// words its check reports, in the field reference; one made with Add checks in silence.
#pragma once

#include "ember/reflect/RuleReport.h"
#include "ember/reflect/TypeBuilder.h"

#include <functional>
#include <string>

namespace ember {

class Object;

class ContentRules {
public:
    template <class T, class F> static void Add(TypeBuilder<T>&, F rule) {
        AddChecker([rule](const Object& object, RuleReport& report) {
            if (auto* typed = dynamic_cast<const T*>(&object)) rule(*typed, report);
        });
    }
    // A rule on one field, its words said once: the field reference (`meltfire types`) shows "maxHealth must be
    // above 0", and content where holds(object) is false gets "must be above 0" at maxHealth.
    template <class T, class P>
    static void Require(TypeBuilder<T>& type, const std::string& field, const std::string& message, P holds) {
        type.Info().AddRuleText(field + " " + message);
        Add(type, [field, message, holds](const T& object, RuleReport& report) {
            if (!holds(object)) report.Fail(field, message);
        });
    }
    // The same for each entry of a list field (or one member of each, when `member` is not empty), reported at
    // field[i] or field[i].member; entries(object) gives the list.
    template <class T, class L, class P>
    static void RequireEach(TypeBuilder<T>& type, const std::string& field, const std::string& member,
                            const std::string& message, L entries, P holds) {
        type.Info().AddRuleText("each of " + field + (member.empty() ? " " : ": " + member + " ") + message);
        Add(type, [field, member, message, entries, holds](const T& object, RuleReport& report) {
            const auto& list = entries(object);
            for (size_t i = 0; i < list.size(); ++i)
                if (!holds(list[i]))
                    report.Fail(field + "[" + std::to_string(i) + "]" + (member.empty() ? "" : "." + member), message);
        });
    }
    static void Check(const Object& object, RuleReport& report);

private:
    static void AddChecker(std::function<void(const Object&, RuleReport&)> checker);
};

} // namespace ember
