// libFuzzer target for the picture loader on one file's bytes: whatever they hold, decoding them as an
// SVG or a PNG gives a picture within the size asked for (an SVG) or an error, within the loader's bounds,
// and never a crash. The first byte chooses: bit 0 an SVG (or a PNG), bit 1 a raster large enough to
// be drawn in strips on threads, the rest a small raster's side.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/video/raster.h"
#include "platform/video/sdl_picture_loader.h"

namespace {
void Check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const bool svg = data[0] & 1;
    const int side = data[0] & 2 ? 512 : 1 + (data[0] >> 2) % 48;
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    std::string error;
    SDL_Surface* surface = engine::SdlPictureLoader::Decode(bytes, {"key", "fuzz", side, side, svg}, error);
    Check((surface != nullptr) == error.empty());
    if (!surface) return 0;
    Check(surface->w > 0 && surface->h > 0);
    // An SVG fits the size asked for, keeping its own shape (its sides rounded up).
    if (svg) Check(surface->w <= side + 1 && surface->h <= side + 1);
    else Check(surface->w <= engine::SdlPictureLoader::kMaxPngSide && surface->h <= engine::SdlPictureLoader::kMaxPngSide);
    const auto raster = engine::SdlPictureLoader::RasterOf(surface);
    Check(raster && raster->Width() == surface->w && raster->Height() == surface->h);
    SDL_FreeSurface(surface);
    return 0;
}
