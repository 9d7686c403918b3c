/*
 * Converts between PNG bytes in memory and SDL surfaces through libpng's simplified API, where one
 * png_image struct carries the size, layout, read state and error message from call to call.
 * Decoding reads the header first, so that a surface of the right size exists before the pixels
 * are unpacked into it. Saving encodes the whole picture before the file is touched.
 */
#include "platform/video/sdl_png.h"

#include <SDL.h>
#include <png.h>

#include "platform/core/output_file.h"

namespace engine::SdlPng {

SDL_Surface* Decode(const std::string& bytes, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("is not a PNG picture: ") + image.message;
        return nullptr;
    }
    // B, G, R, A in memory: SDL's ARGB8888 on this byte order.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(image.width), static_cast<int>(image.height),
                                                          32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        // The header read left libpng state that finish_read would have released; it is not
        // reached here.
        png_image_free(&image);
        error = std::string("cannot be held: ") + SDL_GetError();
        return nullptr;
    }
    // The stride counts components, which at 8 bits each equals SDL's pitch in bytes, so padded
    // rows land correctly.
    if (!png_image_finish_read(&image, nullptr, surface->pixels, surface->pitch, nullptr)) {
        error = std::string("cannot be decoded: ") + image.message;
        png_image_free(&image);
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

bool Encode(SDL_Surface* surface, std::string& png, std::string& error) {
    // RGBA32 means R, G, B, A in memory on either byte order, matching PNG_FORMAT_RGBA below.
    SDL_Surface* rgba = surface->format->format == SDL_PIXELFORMAT_RGBA32
                            ? surface
                            : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        error = std::string("cannot be converted: ") + SDL_GetError();
        return false;
    }
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(rgba->w);
    image.height = static_cast<png_uint_32>(rgba->h);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    bool ok = SDL_LockSurface(rgba) == 0;
    if (ok) {
        // Once for the size, once into the string.
        ok = png_image_write_to_memory(&image, nullptr, &size, 0, rgba->pixels, rgba->pitch, nullptr) != 0;
        if (ok) {
            png.resize(size);
            ok = png_image_write_to_memory(&image, png.data(), &size, 0, rgba->pixels, rgba->pitch, nullptr) != 0;
            // A failed second pass empties the string; earlier failures leave it as the caller
            // passed it.
            png.resize(ok ? size : 0);
        }
        SDL_UnlockSurface(rgba);
        if (!ok) error = std::string("cannot be written as a PNG: ") + image.message;
    } else {
        error = std::string("cannot be read: ") + SDL_GetError();
    }
    png_image_free(&image);
    // Only a converted copy is freed; the caller keeps its own surface.
    if (rgba != surface) SDL_FreeSurface(rgba);
    return ok;
}

bool Save(SDL_Surface* surface, const std::filesystem::path& file, std::string& error) {
    std::string png, why;
    if (!Encode(surface, png, why)) {
        error = file.string() + ": cannot make the picture: " + why;
        return false;
    }
    return OutputFile::Write(file, png, error);
}

}  // namespace engine::SdlPng
