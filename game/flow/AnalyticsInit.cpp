/*
 * Initializes analytics from Awake and has no fields or methods to register.
 */
#include "game/flow/AnalyticsInit.h"

#include "ember/services/Analytics.h"

EMBER_DEFINE_TYPE(AnalyticsInit)

void AnalyticsInit::Describe(ember::TypeBuilder<AnalyticsInit>&) {}

void AnalyticsInit::Awake() { ember::Analytics::Initialize(); }
