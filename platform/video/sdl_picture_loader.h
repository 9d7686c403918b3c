#pragma once
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;

namespace engine {

class Raster;

// Reads pictures from content: SVG rasterised at a given size, PNG as it is. Many at once are read
// on worker threads (a new screen's pictures, before its first frame), each into a Raster ready
// for the compositor.
class SdlPictureLoader {
public:
    struct Request {
        std::string key;   // the caller's name for the result
        std::string path;  // a content path
        int width = 0, height = 0;  // the raster's size for an SVG
        bool svg = false;
    };
    struct Loaded {
        std::string key, path;
        std::shared_ptr<const Raster> raster;  // none: `error` says why
        std::string error;
    };

    // An SVG of at least this many pixels (a background) is rasterised in kStrips strips at once,
    // so that it does not keep a new screen waiting.
    static constexpr long long kStripPixels = 256 * 1024;
    static constexpr int kStrips = 4;

    // One picture as an SDL surface (the caller frees it), or null with `error` set.
    static SDL_Surface* LoadSurface(const Request& request, std::string& error);
    // A surface's pixels as a premultiplied raster (the surface is left as it is).
    static std::shared_ptr<const Raster> RasterOf(SDL_Surface* surface);
    // All of them, on up to `threads` threads (one: on this thread), in the order asked.
    static std::vector<Loaded> LoadRasters(const std::vector<Request>& requests, unsigned threads);
};

}  // namespace engine
