/*
 * Registers the counter's type and lets scene listeners call Count by name.
 */
#include "RaiseCounter.h"

EMBER_DEFINE_TYPE(RaiseCounter)

void RaiseCounter::Describe(ember::TypeBuilder<RaiseCounter>& type) { type.Method("Count", &RaiseCounter::Count); }
