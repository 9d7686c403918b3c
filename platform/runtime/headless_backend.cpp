/*
 * Gives a headless game a silent sound device and a new in-memory store, and clears the folder so
 * that it names no place on disk.
 */
#include "platform/runtime/headless_backend.h"

#include "platform/audio/null_audio_device.h"
#include "platform/store/memory_store.h"

namespace engine {

std::unique_ptr<AudioDevice> HeadlessBackend::MakeAudio() { return std::make_unique<NullAudioDevice>(); }

std::unique_ptr<Store> HeadlessBackend::OpenStore(const std::string&, const std::string&, std::filesystem::path& folder, std::string&) {
    folder.clear();
    return std::make_unique<MemoryStore>();
}

}  // namespace engine
