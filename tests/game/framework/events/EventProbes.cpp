/*
 * Registers the probe components with reflection, so that wired responses can find their methods,
 * and loaded data the float field, by name.
 */
#include "EventProbes.h"

namespace event_test {

EMBER_DEFINE_TYPE(event_test::EventProbe)
EMBER_DEFINE_TYPE(event_test::FloatHolder)

void EventProbe::Describe(ember::TypeBuilder<EventProbe>& type) {
    type.Method("Say", &EventProbe::Say).Method("Take", &EventProbe::Take);
}

void FloatHolder::Describe(ember::TypeBuilder<FloatHolder>& type) { EMBER_FIELD(type, Editor, damage); }

} // namespace event_test
