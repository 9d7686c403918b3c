#pragma once
#include <cstddef>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Texture;

namespace engine {

class Raster;

// Textures (or, for the offscreen frame, rasters) by key, bounded: when full, the least recently
// used one is destroyed. The cache owns what it holds. Rasterised SVG sizes and rendered texts both come and go (counters, scale
// animations), so neither may grow without limit.
class SdlTextureCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        std::shared_ptr<const Raster> raster;
        std::string picture;  // the content picture it was made from; empty for a text
    };

    // At most `capacity` entries and about `byteBudget` bytes of pixels (4 a pixel); the newest entry
    // always stays, however large.
    explicit SdlTextureCache(std::size_t capacity, std::size_t byteBudget = static_cast<std::size_t>(-1));
    ~SdlTextureCache();
    SdlTextureCache(const SdlTextureCache&) = delete;
    SdlTextureCache& operator=(const SdlTextureCache&) = delete;

    // The entry for `key` (now the most recently used), or nullptr.
    const Entry* Find(const std::string& key);
    // Takes ownership of `texture`; replaces an entry of the same key.
    const Entry& Insert(const std::string& key, SDL_Texture* texture, int width, int height);
    // Same for a raster, whose size is the entry's size, made from `picture` (a content path) if any.
    const Entry& Insert(const std::string& key, std::shared_ptr<const Raster> raster, std::string picture = {});
    // Drops every entry made from a picture that `drawn` does not hold (a screen that is gone);
    // entries of no picture stay.
    void KeepPictures(const std::unordered_set<std::string>& drawn);
    bool Contains(const std::string& key) const { return index_.count(key) != 0; }
    void Clear();
    std::size_t size() const { return entries_.size(); }
    std::size_t capacity() const { return capacity_; }
    std::size_t bytes() const { return bytes_; }

private:
    const Entry& Put(const std::string& key, Entry entry);
    using Item = std::pair<std::string, Entry>;
    static std::size_t BytesOf(const Entry& e) { return static_cast<std::size_t>(e.width) * e.height * 4; }
    // Destroys the entry and its texture; the entry after it.
    std::list<Item>::iterator Erase(std::list<Item>::iterator it);
    void DropLast();
    std::size_t capacity_;
    std::size_t byteBudget_;
    std::size_t bytes_ = 0;
    std::list<Item> entries_;  // most recently used first
    std::unordered_map<std::string, std::list<Item>::iterator> index_;
};

}  // namespace engine
