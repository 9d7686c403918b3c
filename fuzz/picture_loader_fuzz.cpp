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
    // Through strips where the picture is large enough for them, as the compositor reads it.
    const auto raster = engine::SdlPictureLoader::DecodeRaster(bytes, {"key", "fuzz", side, side, svg}, error);
    Check((raster != nullptr) == error.empty());
    if (!raster) return 0;
    Check(raster->Width() > 0 && raster->Height() > 0);
    // An SVG fits the size asked for, keeping its own shape (its sides rounded up).
    if (svg) Check(raster->Width() <= side + 1 && raster->Height() <= side + 1);
    else Check(raster->Width() <= engine::SdlPictureLoader::kMaxPngSide && raster->Height() <= engine::SdlPictureLoader::kMaxPngSide);
    return 0;
}
