#pragma once
#include <filesystem>
#include <string>

struct SDL_Surface;

namespace engine {

// PNG files through libpng itself: the only raster format the program reads (content) or writes
// (screenshots), so no image library with a dozen formats behind it is loaded at start.
namespace SdlPng {
// The bytes of a PNG as an ARGB8888 surface of straight alpha (the caller frees it), or null with
// `error` saying why. The caller bounds the picture's size beforehand.
SDL_Surface* Decode(const std::string& bytes, std::string& error);
// A surface of any format as the bytes of an RGBA PNG; false with `error` saying why.
bool Encode(SDL_Surface* surface, std::string& png, std::string& error);
// The same written to `file`: made in memory, so it reaches the file through one checked write (a
// full disk fails the save instead of leaving a stub). `error` names the file.
bool Save(SDL_Surface* surface, const std::filesystem::path& file, std::string& error);
}  // namespace SdlPng

}  // namespace engine
