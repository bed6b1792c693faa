// AnalyticsInit: starts the analytics layer, without arguments, when it is created.
#pragma once

#include "ember/core/Behaviour.h"

class AnalyticsInit : public ember::Behaviour {
    EMBER_TYPE(AnalyticsInit, ember::Behaviour)
protected:
    void Awake() override;
};
