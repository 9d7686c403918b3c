#include "platform/video/sdl_texture_cache.h"

#include <SDL.h>

#include <iterator>

#include "platform/video/raster.h"

namespace engine {

SdlTextureCache::SdlTextureCache(std::size_t capacity, std::size_t byteBudget)
    : capacity_(capacity < 1 ? 1 : capacity), byteBudget_(byteBudget) {}

std::list<SdlTextureCache::Item>::iterator SdlTextureCache::Erase(std::list<Item>::iterator it) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    bytes_ -= BytesOf(it->second);
    index_.erase(it->first);
    return entries_.erase(it);
}

void SdlTextureCache::DropLast() { Erase(std::prev(entries_.end())); }

SdlTextureCache::~SdlTextureCache() { Clear(); }

const SdlTextureCache::Entry* SdlTextureCache::Find(const std::string& key) {
    auto it = index_.find(key);
    if (it == index_.end()) return nullptr;
    // splice relinks the node without copying it, so the iterator held in the map stays valid.
    entries_.splice(entries_.begin(), entries_, it->second);
    return &it->second->second;
}

const SdlTextureCache::Entry& SdlTextureCache::Insert(const std::string& key, SDL_Texture* texture, int width,
                                                      int height) {
    return Put(key, Entry{texture, width, height, nullptr, {}});
}

const SdlTextureCache::Entry& SdlTextureCache::Insert(const std::string& key, std::shared_ptr<const Raster> raster,
                                                      std::string picture) {
    const int w = raster ? raster->Width() : 0, h = raster ? raster->Height() : 0;
    return Put(key, Entry{nullptr, w, h, std::move(raster), std::move(picture)});
}

void SdlTextureCache::KeepPictures(const std::unordered_set<std::string>& drawn) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        const Entry& e = it->second;
        it = e.picture.empty() || drawn.count(e.picture) ? std::next(it) : Erase(it);
    }
}

const SdlTextureCache::Entry& SdlTextureCache::Put(const std::string& key, Entry entry) {
    SDL_Texture* texture = entry.texture;
    if (auto it = index_.find(key); it != index_.end()) {
        // The same texture put in again is kept, not destroyed with the entry it replaces.
        if (it->second->second.texture == texture) it->second->second.texture = nullptr;
        Erase(it->second);
    }
    // Pixels in use this frame stay alive: the compositor holds its rasters by shared ownership.
    const std::size_t adding = BytesOf(entry);
    while (!entries_.empty() && (entries_.size() >= capacity_ || bytes_ + adding > byteBudget_)) DropLast();
    bytes_ += adding;
    entries_.emplace_front(key, std::move(entry));
    index_[key] = entries_.begin();
    return entries_.front().second;
}

void SdlTextureCache::Clear() {
    for (auto& item : entries_)
        if (item.second.texture) SDL_DestroyTexture(item.second.texture);
    entries_.clear();
    index_.clear();
    bytes_ = 0;
}

}  // namespace engine
