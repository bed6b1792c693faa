#include "ContentProbes.h"

#include "ember/reflect/ContentRules.h"

namespace content_test {

EMBER_DEFINE_TYPE(content_test::ProbeSetting)
EMBER_DEFINE_TYPE(content_test::ProbeCrate)
EMBER_DEFINE_TYPE(content_test::ProbeRelay)
EMBER_DEFINE_TYPE(content_test::ProbeMark)
EMBER_DEFINE_TYPE(content_test::ProbeGauge)

void ProbeSetting::Describe(ember::TypeBuilder<ProbeSetting>& type) {
    type.Editor("value", &ProbeSetting::value).Editor("count", &ProbeSetting::count);
    ember::ContentRules::Add(type, [](const ProbeSetting& s, ember::RuleReport& report) {
        if (s.count < 1) report.Fail("count", "must be at least 1, got " + std::to_string(s.count));
    });
}

void ProbeCrate::Describe(ember::TypeBuilder<ProbeCrate>& type) {
    type.Editor("count", &ProbeCrate::count)
        .Editor("label", &ProbeCrate::label)
        .Editor("buddy", &ProbeCrate::buddy)
        .Editor("anchor", &ProbeCrate::anchor)
        .Editor("setting", &ProbeCrate::setting)
        .Editor("spawn", &ProbeCrate::spawn)
        .Editor("onHit", &ProbeCrate::onHit)
        .Runtime("score", &ProbeCrate::score)
        .Method("Hit", &ProbeCrate::Hit)
        .Method("AddScore", &ProbeCrate::AddScore)
        .Method("Take", &ProbeCrate::Take);
}

void ProbeRelay::Describe(ember::TypeBuilder<ProbeRelay>& type) {
    type.Editor("relay", &ProbeRelay::relay).Method("Fire", &ProbeRelay::Fire);
}

void ProbeMark::Describe(ember::TypeBuilder<ProbeMark>&) {}

void ProbeGauge::Describe(ember::TypeBuilder<ProbeGauge>& type) {
    type.Editor("dial", &ProbeGauge::dial)
        .Needs<ProbeMark>()
        .NeedsOnParent<ProbeCrate>()
        .NeedsBeside<ProbeRelay>()
        .NeedsBelow<ProbeMark>()
        .NeedsAbove<ProbeCrate>()
        .NeedsOnEveryChild<ProbeMark>();
}

} // namespace content_test
