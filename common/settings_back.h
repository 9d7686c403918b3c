#pragma once
#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/core/ref.h"

// The back key while the settings panel is open: it closes the panel, and nothing else on the
// screen acts on that press. It sits on the settings button, so it runs whenever the panel can be
// opened; a screen's own back handling asks Take first.
class SettingsBack : public engine::Component {
public:
    engine::Ref<engine::Object> popup;

    // True when this frame's back press belongs to the panel (it was open, and is closed now).
    bool Take();
    // On the running screen's settings button, if it has one.
    static bool TakeOn(engine::Engine& e);

    void OnUpdate() override { (void)Take(); }

private:
    unsigned long long closedOn_ = 0;
    bool closed_ = false;
};
