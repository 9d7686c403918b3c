// svg_preview: rasterises SVG files through the same loader the game uses, so the art can be
// looked at exactly as it will appear.
//
//   svg_preview [--size N] [--out DIR] a.svg b.svg ...     one PNG per file (longest side N)
//   svg_preview --sheet OUT.png [--size N] a.svg b.svg ... all files on one contact sheet
//
// The contact sheet shows every file twice, over mid-grey and over near-black, because sprites
// meet both kinds of background in the game.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/video/sdl_png.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Options {
  int size = 256;
  std::string outDir = ".";
  std::string sheet;
  std::vector<std::string> files;
};

void PrintUsage() {
  std::fprintf(stderr,
               "usage: svg_preview [--size N] [--out DIR] FILE.svg...\n"
               "       svg_preview --sheet OUT.png [--size N] FILE.svg...\n");
}

bool ParseArgs(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--size" && hasValue) {
      options.size = std::atoi(argv[++i]);
      if (options.size <= 0 || options.size > 8192) {
        std::fprintf(stderr, "svg_preview: --size must be between 1 and 8192\n");
        return false;
      }
    } else if (arg == "--out" && hasValue) {
      options.outDir = argv[++i];
    } else if (arg == "--sheet" && hasValue) {
      options.sheet = argv[++i];
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "svg_preview: unknown or incomplete option '%s'\n", arg.c_str());
      return false;
    } else {
      options.files.push_back(arg);
    }
  }
  return !options.files.empty();
}

// The loader keeps the view box proportions and fits it into the box we ask for.
SDL_Surface* Rasterise(const std::string& path, int size) {
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (rw == nullptr) {
    std::fprintf(stderr, "%s: cannot open: %s\n", path.c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, size, size);
  SDL_RWclose(rw);
  if (loaded == nullptr) {
    std::fprintf(stderr, "%s: cannot rasterise: %s\n", path.c_str(), IMG_GetError());
    return nullptr;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  return rgba;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const auto dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

int WriteSingles(const Options& options) {
  int failures = 0;
  for (const auto& file : options.files) {
    SDL_Surface* image = Rasterise(file, options.size);
    if (image == nullptr) {
      ++failures;
      continue;
    }
    const std::string out = options.outDir + "/" + BaseName(file) + ".png";
    if (std::string error; !engine::SdlPng::Save(image, out, error)) {
      std::fprintf(stderr, "%s: cannot write: %s\n", out.c_str(), error.c_str());
      ++failures;
    } else {
      std::printf("%s -> %s (%dx%d)\n", file.c_str(), out.c_str(), image->w, image->h);
    }
    SDL_FreeSurface(image);
  }
  return failures == 0 ? 0 : 1;
}

int WriteSheet(const Options& options) {
  const int pad = 8;
  const int cell = options.size + 2 * pad;
  const int count = static_cast<int>(options.files.size());
  const int columns = std::min(count, 6);
  const int rows = (count + columns - 1) / columns;
  // Each cell is two squares side by side: the grey one and the dark one.
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * cell * 2, rows * cell, 32,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (sheet == nullptr) {
    std::fprintf(stderr, "svg_preview: cannot create sheet: %s\n", SDL_GetError());
    return 1;
  }
  const Uint32 grey = SDL_MapRGBA(sheet->format, 128, 128, 128, 255);
  const Uint32 dark = SDL_MapRGBA(sheet->format, 24, 26, 32, 255);
  int failures = 0;
  for (int i = 0; i < count; ++i) {
    const int x = (i % columns) * cell * 2;
    const int y = (i / columns) * cell;
    SDL_Rect greyCell{x, y, cell, cell};
    SDL_Rect darkCell{x + cell, y, cell, cell};
    SDL_FillRect(sheet, &greyCell, grey);
    SDL_FillRect(sheet, &darkCell, dark);
    SDL_Surface* image = Rasterise(options.files[static_cast<std::size_t>(i)], options.size);
    if (image == nullptr) {
      ++failures;
      continue;
    }
    SDL_SetSurfaceBlendMode(image, SDL_BLENDMODE_BLEND);
    const int ox = (cell - image->w) / 2;
    const int oy = (cell - image->h) / 2;
    SDL_Rect onGrey{x + ox, y + oy, image->w, image->h};
    SDL_Rect onDark{x + cell + ox, y + oy, image->w, image->h};
    SDL_BlitSurface(image, nullptr, sheet, &onGrey);
    SDL_BlitSurface(image, nullptr, sheet, &onDark);
    SDL_FreeSurface(image);
  }
  if (std::string error; !engine::SdlPng::Save(sheet, options.sheet, error)) {
    std::fprintf(stderr, "%s: cannot write: %s\n", options.sheet.c_str(), error.c_str());
    ++failures;
  } else {
    std::printf("%d files -> %s (%dx%d)\n", count, options.sheet.c_str(), sheet->w, sheet->h);
  }
  SDL_FreeSurface(sheet);
  return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (!ParseArgs(argc, argv, options)) {
    PrintUsage();
    return 2;
  }
  // Surfaces only: no video subsystem, so this runs on machines without a display.
  if (SDL_Init(0) != 0) {
    std::fprintf(stderr, "svg_preview: SDL_Init failed: %s\n", SDL_GetError());
    return 1;
  }
  const int result = options.sheet.empty() ? WriteSingles(options) : WriteSheet(options);
  SDL_Quit();
  return result;
}
