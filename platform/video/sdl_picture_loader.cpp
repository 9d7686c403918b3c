#include "platform/video/sdl_picture_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/core/content.h"
#include "platform/video/raster.h"

namespace engine {

SDL_Surface* SdlPictureLoader::LoadSurface(const Request& request, std::string& error) {
    const std::string file = Content::Path(request.path).string();
    SDL_Surface* surface = nullptr;
    if (request.svg) {
        SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
        if (!rw) {
            error = "cannot be read";
            return nullptr;
        }
        surface = IMG_LoadSizedSVG_RW(rw, request.width, request.height);
        SDL_RWclose(rw);
    } else {
        surface = IMG_Load(file.c_str());
    }
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        error = std::string("cannot be loaded as an image: ") + IMG_GetError();
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}

std::shared_ptr<const Raster> SdlPictureLoader::RasterOf(SDL_Surface* surface) {
    // The SVG rasteriser's ABGR is read as it is: no full-size converted copy on the way.
    const Uint32 format = surface->format->format;
    const bool swapped = format == SDL_PIXELFORMAT_ABGR8888;
    SDL_Surface* argb = surface;
    if (format != SDL_PIXELFORMAT_ARGB8888 && !swapped) argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    if (!argb) return nullptr;
    std::shared_ptr<const Raster> raster;
    if (SDL_LockSurface(argb) == 0) {
        raster = std::make_shared<Raster>(Raster::FromStraight(static_cast<const std::uint32_t*>(argb->pixels), argb->w,
                                                               argb->h, argb->pitch / 4, swapped));
        SDL_UnlockSurface(argb);
    }
    if (argb != surface) SDL_FreeSurface(argb);
    return raster;
}

std::vector<SdlPictureLoader::Loaded> SdlPictureLoader::LoadRasters(const std::vector<Request>& requests,
                                                                    unsigned threads) {
    std::vector<Loaded> out(requests.size());
    std::atomic<std::size_t> next{0};
    // Each worker takes the next picture not yet taken; results go to their own slots.
    auto work = [&] {
        for (std::size_t i; (i = next.fetch_add(1)) < requests.size();) {
            const Request& r = requests[i];
            Loaded& l = out[i];
            l.key = r.key;
            l.path = r.path;
            if (SDL_Surface* s = LoadSurface(r, l.error)) {
                l.raster = RasterOf(s);
                if (!l.raster) l.error = "cannot be converted for drawing";
                SDL_FreeSurface(s);
            }
        }
    };
    threads = std::clamp<unsigned>(threads, 1, static_cast<unsigned>(std::max<std::size_t>(requests.size(), 1)));
    std::vector<std::thread> workers;
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (auto& w : workers) w.join();
    return out;
}

}  // namespace engine
