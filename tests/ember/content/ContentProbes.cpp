/*
 * Describes the probe types to the type system: which fields are editor or runtime fields, which
 * methods can be called by name, and which rules their use must keep. Each type is defined once
 * and has a Describe that fills the builder it is given. A field or method left out of Describe
 * stays plain C++ state.
 */
#include "ContentProbes.h"

#include "ember/core/ContentRules.h"

namespace content_test {

EMBER_DEFINE_TYPE(content_test::ProbeSetting)
EMBER_DEFINE_TYPE(content_test::ProbeCrate)
EMBER_DEFINE_TYPE(content_test::ProbeRelay)
EMBER_DEFINE_TYPE(content_test::ProbeMark)
EMBER_DEFINE_TYPE(content_test::ProbeGauge)

void ProbeSetting::Describe(ember::TypeBuilder<ProbeSetting>& type) {
    EMBER_FIELD(type, Editor, value);
    EMBER_FIELD(type, Editor, count);
    // The default count of 1 passes; a count of 0 is reported against the field "count" with the
    // value found.
    ember::ContentRules::Add(type, [](const ProbeSetting& s, ember::RuleReport& report) {
        if (s.count < 1) report.Fail("count", "must be at least 1, got " + std::to_string(s.count));
    });
}

void ProbeCrate::Describe(ember::TypeBuilder<ProbeCrate>& type) {
    EMBER_FIELD(type, Editor, count);
    EMBER_FIELD(type, Editor, label);
    EMBER_FIELD(type, Editor, buddy);
    EMBER_FIELD(type, Editor, anchor);
    EMBER_FIELD(type, Editor, setting);
    EMBER_FIELD(type, Editor, spawn);
    EMBER_FIELD(type, Editor, onHit);
    // The other counters and results, awakes and taken, are not described at all.
    EMBER_FIELD(type, Runtime, score);
    type.Method("Hit", &ProbeCrate::Hit);
    type.Method("AddScore", &ProbeCrate::AddScore);
    type.Method("Take", &ProbeCrate::Take);
}

void ProbeRelay::Describe(ember::TypeBuilder<ProbeRelay>& type) {
    EMBER_FIELD(type, Editor, relay);
    type.Method("Fire", &ProbeRelay::Fire);
}

void ProbeMark::Describe(ember::TypeBuilder<ProbeMark>&) {}

void ProbeGauge::Describe(ember::TypeBuilder<ProbeGauge>& type) {
    EMBER_FIELD(type, Editor, dial).Needs<ProbeMark>().NeedsOnParent<ProbeCrate>();
    type.NeedsBeside<ProbeRelay>().NeedsBelow<ProbeMark>().NeedsAbove<ProbeCrate>().NeedsOnEveryChild<ProbeMark>();
}

} // namespace content_test
