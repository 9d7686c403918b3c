#include "common/background_music.h"

#include "platform/core/engine.h"
#include "platform/core/object.h"

void BackgroundMusic::OnCreate() {
    auto all = engine().FindAll<BackgroundMusic>();
    if (all.size() < 2) {
        object().KeepAcrossLoads();
        return;
    }
    for (auto* other : all)
        if (other != this) engine().Destroy(&other->object());
}
