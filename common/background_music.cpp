#include "common/background_music.h"

#include "platform/audio/audio_source.h"
#include "platform/core/engine.h"
#include "platform/core/object.h"

engine::Object* BackgroundMusic::Create(engine::Engine& e, const std::string& clip) {
    engine::Object* music = e.CreateObject("Music");
    auto* src = music->AddComponent<engine::AudioSource>();
    src->clip = clip;
    src->loop = true;
    src->playOnAwake = true;
    src->volume = 0.5f;
    music->AddComponent<BackgroundMusic>();
    return music;
}

void BackgroundMusic::OnCreate() {
    auto all = engine().FindAll<BackgroundMusic>();
    if (all.size() < 2) {
        object().KeepAcrossLoads();
        return;
    }
    for (auto* other : all)
        if (other != this) engine().Destroy(&other->object());
    // The newcomer plays on from here, across later loads, as the first one did; otherwise a screen
    // without music that follows would leave the rest of the run silent.
    object().KeepAcrossLoads();
}
