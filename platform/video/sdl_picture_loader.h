#pragma once
#include <cstddef>
#include <memory>
#include <optional>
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

    // What one picture may cost to read and draw, far above what the shipped ones take: the busiest
    // SVG (a Tileshift picture) is 153 KB with 2,852 elements, the next 581, a sprite at most a few
    // hundred; no PNG is shipped. Drawing costs about each element's area, so 10,000 elements that
    // each cover a screen-sized picture still take seconds: the bound keeps that from being minutes.
    // Past a bound the picture is a content fault and the screen is shown without it.
    static constexpr std::size_t kMaxSvgBytes = 2 << 20;
    static constexpr int kMaxSvgElements = 10000;
    static constexpr std::size_t kMaxPngBytes = 16 << 20;
    static constexpr int kMaxPngSide = 4096;

    // One picture as an SDL surface (the caller frees it), drawn whole, or null with `error` set. Only
    // a regular file is read.
    static SDL_Surface* LoadSurface(const Request& request, std::string& error);
    // The same from the file's bytes: an SVG, or a PNG (`request.svg` false), within the bounds above.
    static SDL_Surface* Decode(const std::string& bytes, const Request& request, std::string& error);
    // One picture as a raster for the compositor, a large SVG drawn in strips; null with `error` set.
    static std::shared_ptr<const Raster> LoadRaster(const Request& request, std::string& error);
    static std::shared_ptr<const Raster> DecodeRaster(const std::string& bytes, const Request& request, std::string& error);
    // A large SVG (at least kStripPixels) in kStrips strips on threads of their own, of the size the
    // whole document is drawn at in a box of width x height (its own aspect, as large as fits); null
    // when it cannot be cut so (its root gives no plain width, height and viewBox), and then it is
    // drawn whole.
    static std::shared_ptr<const Raster> DecodeInStrips(const std::string& text, int width, int height);
    // A surface's pixels as a premultiplied raster (the surface is left as it is).
    static std::shared_ptr<const Raster> RasterOf(SDL_Surface* surface);
    // All of them, on up to `threads` threads (one: on this thread), in the order asked.
    static std::vector<Loaded> LoadRasters(const std::vector<Request>& requests, unsigned threads);
};

}  // namespace engine
