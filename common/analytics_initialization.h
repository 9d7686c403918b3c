#pragma once
#include "platform/core/component.h"

// Starts the analytics service when its object is created, sends "a_Game Start", and survives
// screen loads.
class AnalyticsInitialization : public engine::Component {
public:
    void OnCreate() override;
};
