// ContentRules: checks a type puts on its authored values beyond their kinds (a count of at least 1, a quota
// above 0). Declared next to the fields in Describe:
//     ember::ContentRules::Add(type, [](const Wave& w, ember::RuleReport& r) { if (w.count < 1) r.Fail("count", "must
//     be at least 1"); });
// The loader checks every loaded object against the rules of its type and of its bases, and against the components
// they declared they take without a check (TypeBuilder::Needs and its kin). A rule given with a text (what it
// demands, in words) shows in the field reference.
#pragma once

#include "ember/reflect/RuleReport.h"
#include "ember/reflect/TypeBuilder.h"

#include <functional>

namespace ember {

class Object;

class ContentRules {
public:
    template <class T, class F> static void Add(TypeBuilder<T>&, F rule) {
        AddChecker([rule](const Object& object, RuleReport& report) {
            if (auto* typed = dynamic_cast<const T*>(&object)) rule(*typed, report);
        });
    }
    // The same, with the rule in words for the field reference (`meltfire types`).
    template <class T, class F> static void Add(TypeBuilder<T>& type, std::string text, F rule) {
        type.Info().AddRuleText(std::move(text));
        Add(type, std::move(rule));
    }
    static void Check(const Object& object, RuleReport& report);

private:
    static void AddChecker(std::function<void(const Object&, RuleReport&)> checker);
};

} // namespace ember
