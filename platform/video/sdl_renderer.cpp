#include "platform/video/sdl_renderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <unistd.h>

#include <algorithm>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <thread>

#include "platform/core/content.h"
#include "platform/core/content_faults.h"
#include "platform/core/log.h"
#include "platform/core/regular_file.h"
#include "platform/video/compositor.h"
#include "platform/video/raster.h"
#include "platform/video/sdl_context.h"
#include "platform/video/sdl_picture_loader.h"
#include "platform/video/sdl_png.h"

namespace engine {
namespace {
// SVGs are rasterised at their shown size rounded up to this step, so a scale animation reuses a
// handful of textures instead of rasterising every frame.
constexpr int kSvgBucket = 8;
constexpr int kMaxRaster = 4096;
constexpr std::size_t kImageCacheCapacity = 256;
constexpr std::size_t kTextCacheCapacity = 512;
constexpr std::size_t kTurnedCacheCapacity = 128;
constexpr std::size_t kPieceCacheCapacity = 256;
// Pixel budgets: a screen's pictures (a full-screen background is 8 MB at 1080 x 1920) fit with room
// to spare, so a frame never evicts what it draws, while screens visited earlier give way.
constexpr std::size_t kImageCacheBytes = 40u << 20;
constexpr std::size_t kTextCacheBytes = 16u << 20;
constexpr std::size_t kTurnedCacheBytes = 16u << 20;
// Pieces of cut pictures: a board of 16 pieces at full width is about 4 MB.
constexpr std::size_t kPieceCacheBytes = 24u << 20;

// A content font at one size, read through a stream over the file (the font keeps it and closes it);
// null with `problem` set when it is not a regular file or not a font.
TTF_Font* OpenFont(const std::string& path, int pixelSize, std::string& problem) {
    const int fd = RegularFile::OpenForReading(Content::Path(path), problem);
    if (fd < 0) return nullptr;
    FILE* file = ::fdopen(fd, "rb");
    SDL_RWops* rw = file ? SDL_RWFromFP(file, SDL_TRUE) : nullptr;
    if (!rw) {
        problem = file ? SDL_GetError() : std::strerror(errno);
        if (file) std::fclose(file);
        else ::close(fd);
        return nullptr;
    }
    TTF_Font* font = TTF_OpenFontRW(rw, 1, pixelSize);
    if (!font) problem = TTF_GetError();
    return font;
}

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

int Bucket(float pixels) {
    int p = static_cast<int>(std::ceil(pixels - 0.001f));
    p = ((std::max(p, 1) + kSvgBucket - 1) / kSvgBucket) * kSvgBucket;
    return std::min(p, kMaxRaster);
}

bool IsSvg(const std::string& path) {
    if (path.size() < 4) return false;
    std::string ext = path.substr(path.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
    return ext == ".svg";
}

// The size a picture is rasterised at to be drawn into `dst`: for a piece of it, the size at which
// the piece fills dst. `cut` says the size does not animate.
void RasterSize(const DrawCommand& c, const SDL_FRect& dst, int& w, int& h, bool& cut) {
    cut = !c.region.Whole();
    w = cut ? std::max(1, static_cast<int>(std::lround(dst.w / c.region.w))) : static_cast<int>(std::ceil(dst.w));
    h = cut ? std::max(1, static_cast<int>(std::lround(dst.h / c.region.h))) : static_cast<int>(std::ceil(dst.h));
}

// The pixels of a picture `width` x `height` that a region covers; both paths cut the same way.
SDL_Rect PieceOf(const Region& region, int width, int height) {
    auto edge = [](float f, int size) { return std::clamp(static_cast<int>(std::lround(f * size)), 0, size); };
    const int x0 = edge(region.x, width), x1 = edge(region.x + region.w, width);
    const int y0 = edge(region.y, height), y1 = edge(region.y + region.h, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

SDL_FRect OutputRect(const Rect& r, float scale, float ox, float oy) {
    return {ox + r.x * scale, oy + r.y * scale, r.w * scale, r.h * scale};
}

// A picture the list draws and the pixel size it is rasterised at; false for anything else.
bool DrawnPicture(const DrawCommand& c, float scale, float ox, float oy, int& outW, int& outH, bool& cut) {
    if (c.kind != DrawCommand::Kind::Image || c.image.empty() || c.dest.w <= 0 || c.dest.h <= 0 || c.region.w <= 0 ||
        c.region.h <= 0)
        return false;
    RasterSize(c, OutputRect(c.dest, scale, ox, oy), outW, outH, cut);
    return true;
}

// Whole pixels the way SDL's software renderer takes them, so both paths put things in the same place.
SDL_Rect WholeRect(const SDL_FRect& r) {
    return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface)
    : window_(window), renderer_(renderer), surface_(surface), images_(kImageCacheCapacity, kImageCacheBytes),
      texts_(kTextCacheCapacity, kTextCacheBytes), turned_(kTurnedCacheCapacity, kTurnedCacheBytes),
      pieces_(kPieceCacheCapacity, kPieceCacheBytes) {
    if (renderer_) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SetComposeDirectly(true);
}

bool SdlRenderer::ComposableFormat(const SDL_Surface* s) {
    // The alpha byte of an XRGB surface is ignored by whoever reads it, so the layout is the same.
    return s && !SDL_MUSTLOCK(s) &&
           (s->format->format == SDL_PIXELFORMAT_ARGB8888 || s->format->format == SDL_PIXELFORMAT_RGB888);
}

void SdlRenderer::SetComposeDirectly(bool on) {
    if (UsesWindowSurface()) return;  // the window surface path has nothing else to draw with
    on = on && surface_ && !window_ && surface_->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface_);
    if (on == ComposesDirectly()) return;
    // What the caches hold belongs to one path only.
    images_.Clear();
    texts_.Clear();
    turned_.Clear();
    pieces_.Clear();
    target_ = on ? surface_ : nullptr;
    pending_.clear();
    barsKey_.clear();
    compositor_ = on ? std::make_unique<Compositor>(static_cast<std::uint32_t*>(surface_->pixels), surface_->w,
                                                    surface_->h, surface_->pitch / 4)
                     : nullptr;
}

bool SdlRenderer::AttachWindowSurface() {
    SDL_Surface* s = SDL_GetWindowSurface(window_);
    if (!s) {
        if (!surfaceFailed_) Log::Error(std::string("cannot draw into the window: ") + SDL_GetError());
        surfaceFailed_ = true;
        return false;
    }
    surfaceFailed_ = false;
    if (!invalid_ && s == windowSurface_ && compositor_ && s->w == attachedW_ && s->h == attachedH_ &&
        s->pixels == attachedPixels_)
        return true;
    // A new window surface (the first, or after a resize or an exposure): everything is drawn again.
    invalid_ = false;
    windowSurface_ = s;
    attachedW_ = s->w;
    attachedH_ = s->h;
    attachedPixels_ = s->pixels;
    if (ComposableFormat(s)) {
        if (surface_) SDL_FreeSurface(surface_);
        surface_ = nullptr;
        target_ = s;
    } else {
        // Another pixel layout: the frame is composed aside and converted into the window on present.
        if (!surface_ || surface_->w != s->w || surface_->h != s->h) {
            if (surface_) SDL_FreeSurface(surface_);
            surface_ = SDL_CreateRGBSurfaceWithFormat(0, s->w, s->h, 32, SDL_PIXELFORMAT_ARGB8888);
            if (!surface_) {
                Log::Error(std::string("cannot make the frame: ") + SDL_GetError());
                compositor_.reset();
                target_ = nullptr;
                return false;
            }
            SDL_SetSurfaceBlendMode(surface_, SDL_BLENDMODE_NONE);
        }
        target_ = surface_;
    }
    pending_.clear();
    barsKey_.clear();
    compositor_ = std::make_unique<Compositor>(static_cast<std::uint32_t*>(target_->pixels), target_->w, target_->h,
                                               target_->pitch / 4);
    return true;
}

std::uint32_t SdlRenderer::WindowSurfaceFormat() const {
    return UsesWindowSurface() && windowSurface_ ? windowSurface_->format->format : 0;
}

void SdlRenderer::Invalidate() {
    invalid_ = true;
    if (compositor_) compositor_->Invalidate();
    barsKey_.clear();
}

void SdlRenderer::DropCaches() {
    images_.Clear();
    texts_.Clear();
    turned_.Clear();
    pieces_.Clear();
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
    fonts_.clear();
}

void SdlRenderer::Forget() {
    DropCaches();
    lastAsked_.clear();
    streaks_.clear();
    Invalidate();
#if defined(__GLIBC__)
    // What was freed goes back to the system rather than staying in the allocator's free lists.
    malloc_trim(0);
#endif
}

const SdlTextureCache::Entry* SdlRenderer::Keep(SdlTextureCache& cache, const std::string& key, SDL_Surface* surface) {
    if (compositor_) {
        auto raster = SdlPictureLoader::RasterOf(surface);
        SDL_FreeSurface(surface);
        return raster ? &cache.Insert(key, std::move(raster)) : nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &cache.Insert(key, texture, w, h);
}

std::shared_ptr<const Raster> SdlRenderer::Turned(const std::string& picture, const std::string& key, const Raster& raster,
                                                  int srcWidth, int w, int h, bool flipX, int degrees, int centreX,
                                                  int centreY) {
    std::string full = key + '@' + std::to_string(srcWidth) + ':' + std::to_string(w) + 'x' + std::to_string(h) +
                       (flipX ? "f" : "") + 'r' + std::to_string(degrees) + 'c' + std::to_string(centreX) + ',' +
                       std::to_string(centreY);
    if (auto* e = turned_.Find(full)) return e->raster;
    auto turned = std::make_shared<Raster>(raster.Transformed(srcWidth, w, h, flipX, static_cast<float>(degrees),
                                                              centreX, centreY));
    return turned_.Insert(full, std::move(turned), picture).raster;
}

SdlRenderer::~SdlRenderer() {
    // Textures belong to the renderer, so they go first.
    DropCaches();
    compositor_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);  // the window surface goes with it
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateWindowed(WindowPath path, std::string& error) {
    // No GL at all on the default path: SDL hands out a plain memory surface that it copies into the
    // window (shared memory on X11), which starts fast and small where there is no GPU.
    if (path == WindowPath::Surface) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SdlContext::Init(true, error)) return nullptr;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_Window* window = SDL_CreateWindow("Puzzles", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWindowWidth,
                                          kWindowHeight, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    if (path == WindowPath::Surface) {
        std::unique_ptr<SdlRenderer> r(new SdlRenderer(window, nullptr, nullptr));
        if (!r->AttachWindowSurface()) {
            error = std::string("cannot draw into the window: ") + SDL_GetError();
            return nullptr;
        }
        return r;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        Log::Debug(std::string("no accelerated renderer, drawing in software: ") + SDL_GetError());
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        error = std::string("cannot create a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(window, renderer, nullptr));
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateOffscreen(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "offscreen size must be positive, got " + std::to_string(width) + " x " + std::to_string(height);
        return nullptr;
    }
    if (!SdlContext::Init(false, error)) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = std::string("cannot create the offscreen surface: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        error = std::string("cannot create the software renderer: ") + SDL_GetError();
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, renderer, surface));
}

void SdlRenderer::OutputSize(int& w, int& h) const {
    w = h = 0;
    if (renderer_)
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    else if (window_)
        SDL_GetWindowSizeInPixels(window_, &w, &h);
}

int SdlRenderer::OutputWidth() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return w;
}

int SdlRenderer::OutputHeight() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return h;
}

SdlRenderer::Letterbox SdlRenderer::Fit() const {
    int w = 0, h = 0;
    OutputSize(w, h);
    return FitTo(w, h);
}

SdlRenderer::Letterbox SdlRenderer::FitTo(int w, int h) {
    Letterbox lb;
    if (w <= 0 || h <= 0) return lb;
    lb.scale = std::min(w / kReferenceWidth, h / ReferenceFrame::Height());
    lb.offsetX = (w - kReferenceWidth * lb.scale) / 2;
    lb.offsetY = (h - ReferenceFrame::Height() * lb.scale) / 2;
    lb.areaX = static_cast<int>(std::lround(lb.offsetX));
    lb.areaY = static_cast<int>(std::lround(lb.offsetY));
    lb.areaW = static_cast<int>(std::lround(lb.offsetX + kReferenceWidth * lb.scale)) - lb.areaX;
    lb.areaH = static_cast<int>(std::lround(lb.offsetY + ReferenceFrame::Height() * lb.scale)) - lb.areaY;
    return lb;
}

float SdlRenderer::Scale() const { return Fit().scale; }

Rect SdlRenderer::OutputArea() const {
    auto lb = Fit();
    return {static_cast<float>(lb.areaX), static_cast<float>(lb.areaY), static_cast<float>(lb.areaW),
            static_cast<float>(lb.areaH)};
}

void SdlRenderer::WindowSize(int& w, int& h) const {
    if (window_)
        SDL_GetWindowSize(window_, &w, &h);
    else
        OutputSize(w, h);
}

bool SdlRenderer::WindowToReference(float windowX, float windowY, float& refX, float& refY) const {
    int ww = 0, wh = 0;
    WindowSize(ww, wh);
    if (ww <= 0 || wh <= 0) return false;
    return NormalizedToReference(windowX / ww, windowY / wh, refX, refY);
}

bool SdlRenderer::NormalizedToReference(float normX, float normY, float& refX, float& refY) const {
    int ow = 0, oh = 0;
    OutputSize(ow, oh);
    auto lb = Fit();
    if (lb.scale <= 0) return false;
    refX = (normX * ow - lb.offsetX) / lb.scale;
    refY = (normY * oh - lb.offsetY) / lb.scale;
    // A hair of slack so the frame's own edges, after float round trips, still count as inside.
    constexpr float kSlack = 0.01f;
    return refX >= -kSlack && refX <= kReferenceWidth + kSlack && refY >= -kSlack && refY <= ReferenceFrame::Height() + kSlack;
}

void SdlRenderer::ReferenceToWindow(float refX, float refY, float& windowX, float& windowY) const {
    int ww = 0, wh = 0, ow = 0, oh = 0;
    WindowSize(ww, wh);
    OutputSize(ow, oh);
    auto lb = Fit();
    windowX = ow > 0 ? (lb.offsetX + refX * lb.scale) * ww / ow : 0;
    windowY = oh > 0 ? (lb.offsetY + refY * lb.scale) * wh / oh : 0;
}

void SdlRenderer::ToggleFullscreen() {
    if (!window_) return;
    bool full = IsFullscreen();
    if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        Log::Error(std::string("cannot switch full screen: ") + SDL_GetError());
}

bool SdlRenderer::IsFullscreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlRenderer::ReportOnce(const std::string& path, const std::string& problem) {
    if (!reported_.insert(path).second) return;
    ContentFaults::Report("content/" + path + ": " + problem);
}

void SdlRenderer::Draw(const DrawList& list) {
    if (UsesWindowSurface() && !AttachWindowSurface()) return;
    if (!compositor_) {
        // Drawn through SDL: a frame equal to the one shown is not drawn or presented again.
        int w = 0, h = 0;
        OutputSize(w, h);
        if (drawn_ && !invalid_ && !provisional_ && w == lastW_ && h == lastH_ && list.commands == last_.commands &&
            list.background == last_.background)
            return;
        invalid_ = false;
        lastW_ = w, lastH_ = h;
    }
    Render(list);
}

void SdlRenderer::Render(const DrawList& list) {
    ++frame_;
    provisional_ = false;
    auto lb = Fit();
    if (compositor_) {
        Compositor& out = *compositor_;
        out.ClearClip();
        const int ow = target_->w, oh = target_->h;
        const SDL_Rect bars[] = {{0, 0, ow, lb.areaY},
                                 {0, lb.areaY + lb.areaH, ow, oh - lb.areaY - lb.areaH},
                                 {0, lb.areaY, lb.areaX, lb.areaH},
                                 {lb.areaX + lb.areaW, lb.areaY, ow - lb.areaX - lb.areaW, lb.areaH}};
        // The bars change only with the output's shape or the backdrop: painted again only then.
        const DrawCommand* backdrop = LastBackdrop(list);
        const std::string barsKey = std::to_string(ow) + 'x' + std::to_string(oh) + ':' +
                                    std::to_string(ReferenceFrame::Height()) + ':' + (backdrop ? backdrop->image : "");
        if (barsKey != barsKey_) {
            barsKey_ = barsKey;
            for (const auto& bar : bars) {
                if (bar.w <= 0 || bar.h <= 0) continue;
                out.SetClip(bar.x, bar.y, bar.w, bar.h);
                out.Fill(bar.x, bar.y, bar.w, bar.h, 0, 0, 0, 255, false);
                if (backdrop) DrawImage(BackdropOverOutput(*backdrop, lb.scale, lb.offsetX, lb.offsetY, ow, oh), lb);
            }
        }
        out.SetClip(lb.areaX, lb.areaY, lb.areaW, lb.areaH);
        Preload(list, lb);
        const Color& bg = list.background;
        // Every pixel starts from an opaque fill, so any part of the frame can be drawn again alone.
        if (Byte(bg.a) != 255) out.Fill(lb.areaX, lb.areaY, lb.areaW, lb.areaH, 0, 0, 0, 255, false);
        out.Fill(lb.areaX, lb.areaY, lb.areaW, lb.areaH, Byte(bg.r), Byte(bg.g), Byte(bg.b), Byte(bg.a),
                 Byte(bg.a) != 255);
        for (const auto& c : list.commands) {
            switch (c.kind) {
                case DrawCommand::Kind::Image: DrawImage(c, lb); break;
                case DrawCommand::Kind::Text: DrawText(c, lb); break;
                case DrawCommand::Kind::Fill: DrawFill(c, lb); break;
            }
        }
        out.Finish();
        // Kept until shown: a frame drawn for a screenshot and then again unchanged is still shown once.
        for (const auto& d : out.Damage()) pending_.push_back(d);
        if (pending_.size() > Compositor::kMaxDamage) {
            Compositor::Box all = pending_.front();
            for (const auto& d : pending_)
                all = {std::min(all.x0, d.x0), std::min(all.y0, d.y0), std::max(all.x1, d.x1), std::max(all.y1, d.y1)};
            pending_.assign(1, all);
        }
        changed_ = !pending_.empty();
        drawn_ = true;
        presented_ = false;
        return;
    }
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_Rect area{lb.areaX, lb.areaY, lb.areaW, lb.areaH};
    // Only the bars are cleared: the reference area is filled right after, and in software every
    // full-frame pass costs close to a millisecond.
    int ow = 0, oh = 0;
    OutputSize(ow, oh);
    const SDL_Rect bars[] = {{0, 0, ow, area.y},
                             {0, area.y + area.h, ow, oh - area.y - area.h},
                             {0, area.y, area.x, area.h},
                             {area.x + area.w, area.y, ow - area.x - area.w, area.h}};
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    const DrawCommand* backdrop = LastBackdrop(list);
    for (const auto& bar : bars) {
        if (bar.w <= 0 || bar.h <= 0) continue;
        SDL_RenderSetClipRect(renderer_, &bar);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &bar);
        if (backdrop) DrawImage(BackdropOverOutput(*backdrop, lb.scale, lb.offsetX, lb.offsetY, ow, oh), lb);
    }
    // Nothing may spill into the bars.
    SDL_RenderSetClipRect(renderer_, &area);
    const Color& bg = list.background;
    // Opaque fills are plain copies: blending a whole frame in software costs milliseconds.
    SDL_SetRenderDrawBlendMode(renderer_, Byte(bg.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(bg.r), Byte(bg.g), Byte(bg.b), Byte(bg.a));
    SDL_RenderFillRect(renderer_, &area);
    for (const auto& c : list.commands) {
        switch (c.kind) {
            case DrawCommand::Kind::Image: DrawImage(c, lb); break;
            case DrawCommand::Kind::Text: DrawText(c, lb); break;
            case DrawCommand::Kind::Fill: DrawFill(c, lb); break;
        }
    }
    if (&list != &last_) last_ = list;
    changed_ = true;
    drawn_ = true;
    presented_ = false;
}

void SdlRenderer::DrawFill(const DrawCommand& c, const Letterbox& lb) {
    if (c.color.a <= 0 || c.dest.w <= 0 || c.dest.h <= 0) return;
    SDL_FRect r = OutputRect(c.dest, lb.scale, lb.offsetX, lb.offsetY);
    if (compositor_) {
        SDL_Rect whole = WholeRect(r);
        compositor_->Fill(whole.x, whole.y, std::max(whole.w, 1), std::max(whole.h, 1), Byte(c.color.r),
                          Byte(c.color.g), Byte(c.color.b), Byte(c.color.a), Byte(c.color.a) != 255);
        return;
    }
    SDL_SetRenderDrawBlendMode(renderer_, Byte(c.color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a));
    SDL_RenderFillRectF(renderer_, &r);
}

std::string SdlRenderer::PickKey(const std::string& path, int outW, int outH, int& bw, int& bh, bool commit,
                                 bool steady) {
    bw = bh = 0;
    if (!IsSvg(path)) return path;
    // A picture that has just appeared, or a size held for two frames in a row, is at rest: it
    // gets a raster of exactly its size, which is sharper and blits without scaling. A picture
    // whose size keeps changing from frame to frame shares bucketed rasters.
    std::string exact = path + '=' + std::to_string(outW) + 'x' + std::to_string(outH);
    bool atRest = steady || images_.Contains(exact);
    if (!atRest) {
        auto asked = lastAsked_.find(exact);
        auto streak = streaks_.find(path);
        // Drawn in the frame before too: the streak goes on; else the picture appears anew.
        const bool appearing = streak == streaks_.end() || streak->second.last + 1 < frame_ ||
                               streak->second.since == frame_;
        atRest = appearing || (asked != lastAsked_.end() && asked->second + 1 == frame_);
    }
    if (commit) {
        if (lastAsked_.size() > 4096) lastAsked_.clear();
        if (streaks_.size() > 4096) streaks_.clear();
        auto [streak, first] = streaks_.try_emplace(path, Streak{frame_, frame_});
        if (!first && streak->second.last + 1 < frame_) streak->second.since = frame_;
        streak->second.last = frame_;
        lastAsked_[exact] = frame_;
    }
    if (atRest) {
        bw = std::clamp(outW, 1, kMaxRaster);
        bh = std::clamp(outH, 1, kMaxRaster);
        return exact;
    }
    if (commit) provisional_ = true;
    bw = Bucket(static_cast<float>(outW));
    bh = Bucket(static_cast<float>(outH));
    return path + '#' + std::to_string(bw) + 'x' + std::to_string(bh);
}

std::vector<SdlPictureLoader::Request> SdlRenderer::PicturesFor(const DrawList& list, int outputWidth,
                                                                int outputHeight) {
    const Letterbox lb = FitTo(outputWidth, outputHeight);
    std::vector<SdlPictureLoader::Request> wanted;
    for (const auto& c : list.commands) {
        int outW = 0, outH = 0;
        bool cut = false;
        if (!DrawnPicture(c, lb.scale, lb.offsetX, lb.offsetY, outW, outH, cut)) continue;
        SdlPictureLoader::Request r;
        r.path = c.image;
        r.svg = IsSvg(c.image);
        // Named as PickKey names a picture that appears.
        r.key = r.svg ? c.image + '=' + std::to_string(outW) + 'x' + std::to_string(outH) : c.image;
        r.width = std::clamp(outW, 1, kMaxRaster);
        r.height = std::clamp(outH, 1, kMaxRaster);
        if (std::none_of(wanted.begin(), wanted.end(), [&](const auto& w) { return w.key == r.key; }))
            wanted.push_back(std::move(r));
    }
    return wanted;
}

void SdlRenderer::Adopt(std::vector<SdlPictureLoader::Loaded> loaded) {
    if (!compositor_) return;  // rasters are for the compositor only
    for (auto& l : loaded)
        if (l.raster && !images_.Contains(l.key)) images_.Insert(l.key, std::move(l.raster), l.path);
}

void SdlRenderer::Preload(const DrawList& list, const Letterbox& lb) {
    std::vector<SdlPictureLoader::Request> wanted;
    for (const auto& c : list.commands) {
        int outW = 0, outH = 0;
        bool cut = false;
        if (reported_.count(c.image) || !DrawnPicture(c, lb.scale, lb.offsetX, lb.offsetY, outW, outH, cut)) continue;
        SdlPictureLoader::Request r;
        r.path = c.image;
        r.svg = IsSvg(c.image);
        r.key = PickKey(c.image, outW, outH, r.width, r.height, false, cut);
        if (images_.Contains(r.key) ||
            std::any_of(wanted.begin(), wanted.end(), [&](const auto& w) { return w.key == r.key; }))
            continue;
        wanted.push_back(std::move(r));
    }
    if (wanted.empty()) return;
    // Pictures are to be read: first those of screens no longer drawn go (with their pieces and
    // turned copies), so a new screen's pictures take their place instead of adding to them. A
    // picture still in the list, even unseen (faded out, off the frame), stays.
    std::unordered_set<std::string> drawn;
    for (const auto& c : list.commands)
        if (c.kind == DrawCommand::Kind::Image && !c.image.empty()) drawn.insert(c.image);
    images_.KeepPictures(drawn);
    pieces_.KeepPictures(drawn);
    turned_.KeepPictures(drawn);
    // One missing picture is read where it is drawn; several (a new screen) at once.
    if (wanted.size() < 2) return;
    const unsigned threads = std::min(4u, std::max(1u, std::thread::hardware_concurrency()));
    for (auto& loaded : SdlPictureLoader::LoadRasters(wanted, threads))
        if (loaded.raster) images_.Insert(loaded.key, std::move(loaded.raster), loaded.path);
    // A picture that failed is tried again where it is drawn, which reports it.
}

const SdlTextureCache::Entry* SdlRenderer::Image(const std::string& path, int outW, int outH, bool steady) {
    if (reported_.count(path)) return nullptr;
    const bool svg = IsSvg(path);
    int bw = 0, bh = 0;
    const std::string key = PickKey(path, outW, outH, bw, bh, true, steady);
    if (auto* e = images_.Find(key)) return e;

    std::string problem;
    if (compositor_) {
        auto raster = SdlPictureLoader::LoadRaster({key, path, bw, bh, svg}, problem);
        if (!raster) {
            ReportOnce(path, problem);
            return nullptr;
        }
        return &images_.Insert(key, std::move(raster), path);
    }
    SDL_Surface* surface = SdlPictureLoader::LoadSurface({key, path, bw, bh, svg}, problem);
    if (!surface) {
        ReportOnce(path, problem);
        return nullptr;
    }
    // The rasteriser gives ABGR; the frame is ARGB. Converting once here keeps the software blitter
    // on its fast path instead of converting every pixel of every frame.
    if (surface->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0)) {
            SDL_FreeSurface(surface);
            surface = argb;
        }
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    int w = surface->w, h = surface->h;
    SDL_FreeSurface(surface);
    if (!texture) {
        ReportOnce(path, std::string("cannot be made a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return &images_.Insert(key, texture, w, h);
}

void SdlRenderer::DrawImage(const DrawCommand& c, const Letterbox& lb) {
    const float fill = std::clamp(c.fill, 0.0f, 1.0f);
    if (c.image.empty() || fill <= 0 || c.color.a <= 0 || c.dest.w <= 0 || c.dest.h <= 0) return;
    const Region& region = c.region;
    const bool cut = !region.Whole();
    if (cut && (region.w <= 0 || region.h <= 0)) return;
    SDL_FRect dst = OutputRect(c.dest, lb.scale, lb.offsetX, lb.offsetY);
    // A piece of a picture: the whole picture is rasterised at the size at which the piece fills dest.
    int fullW = 0, fullH = 0;
    bool steady = false;
    RasterSize(c, dst, fullW, fullH, steady);
    auto* e = Image(c.image, fullW, fullH, steady);
    if (!e) return;
    const SDL_Rect piece = cut ? PieceOf(region, e->width, e->height) : SDL_Rect{0, 0, e->width, e->height};
    if (piece.w <= 0 || piece.h <= 0) return;
    if (compositor_) {
        std::string key = c.image + '=' + std::to_string(e->width) + 'x' + std::to_string(e->height);
        std::shared_ptr<const Raster> raster = e->raster;
        if (cut) {
            key += '[' + std::to_string(piece.x) + ',' + std::to_string(piece.y) + ',' + std::to_string(piece.w) + ',' +
                   std::to_string(piece.h) + ']';
            if (auto* p = pieces_.Find(key)) {
                raster = p->raster;
            } else {
                raster = pieces_.Insert(key, std::make_shared<Raster>(e->raster->Cropped(piece.x, piece.y, piece.w, piece.h)),
                                        c.image)
                             .raster;
            }
        }
        const Compositor::Tint tint{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), Byte(c.color.a)};
        const SDL_Rect whole = WholeRect(dst);
        const int rasterW = raster->Width();
        const int srcW = fill < 1 ? std::max(1, static_cast<int>(std::lround(rasterW * fill))) : rasterW;
        const int w = fill < 1 ? static_cast<int>(dst.w * fill) : whole.w;
        // Turns are kept to whole degrees so a turned copy can be made once and reused.
        const int degrees = static_cast<int>(((std::lround(c.rotation) % 360) + 360) % 360);
        if (degrees == 0 && !c.flipX) {
            compositor_->Draw(raster, srcW, whole.x, whole.y, w, whole.h, tint);
            return;
        }
        if (auto t = Turned(c.image, key, *raster, srcW, w, whole.h, c.flipX, degrees, static_cast<int>(dst.w / 2),
                            static_cast<int>(dst.h / 2)))
            compositor_->Draw(t, t->Width(), whole.x + t->OriginX(), whole.y + t->OriginY(), t->Width(), t->Height(),
                              tint);
        return;
    }
    SDL_SetTextureColorMod(e->texture, Byte(c.color.r), Byte(c.color.g), Byte(c.color.b));
    SDL_SetTextureAlphaMod(e->texture, Byte(c.color.a));
    SDL_Rect src = piece;
    const SDL_FPoint centre{dst.w / 2, dst.h / 2};
    if (fill < 1) {
        // Cut source and destination alike, so a bar is uncovered rather than squashed.
        src.w = std::max(1, static_cast<int>(std::lround(piece.w * fill)));
        dst.w *= fill;
    }
    if (c.rotation == 0 && !c.flipX) {
        SDL_RenderCopyF(renderer_, e->texture, &src, &dst);
    } else {
        SDL_RenderCopyExF(renderer_, e->texture, &src, &dst, c.rotation, &centre,
                          c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

_TTF_Font* SdlRenderer::Font(const std::string& path, int pixelSize) {
    auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (!reported_.count(path)) {
        std::string problem;
        font = OpenFont(path, pixelSize, problem);
        if (!font) ReportOnce(path, "cannot be loaded as a font: " + problem);
    }
    // A failed font is remembered too, so it is not tried again every frame.
    fonts_[key] = font;
    return font;
}

int SdlRenderer::FittedPixelSize(const DrawCommand& c, int pixelSize, int outlinePx, float boxWidth,
                                 const std::function<_TTF_Font*(int)>& font) {
    if (!c.fitWidth || c.wrap || !(boxWidth > 0)) return pixelSize;
    // The widest line at a size, its outline on both sides included; -1 when the font cannot measure it.
    auto widest = [&](int size) {
        TTF_Font* f = font(size);
        if (!f) return -1;
        int most = 0;
        std::size_t from = 0;
        while (from <= c.text.size()) {
            std::size_t to = c.text.find('\n', from);
            if (to == std::string::npos) to = c.text.size();
            int w = 0, h = 0;
            if (to > from && TTF_SizeUTF8(f, c.text.substr(from, to - from).c_str(), &w, &h) != 0) return -1;
            most = std::max(most, w);
            from = to + 1;
        }
        return most + 2 * outlinePx;
    };
    int size = pixelSize;
    int w = widest(size);
    // Glyph widths do not shrink exactly in proportion (hinting): step down until the text fits.
    for (int tries = 0; w > boxWidth && size > 1 && tries < 8; ++tries) {
        size = std::max(1, std::min(size - 1, static_cast<int>(std::floor(size * boxWidth / static_cast<float>(w)))));
        w = widest(size);
    }
    return w < 0 ? pixelSize : size;
}

std::string SdlRenderer::TextKey(const DrawCommand& c, int pixelSize, int outlinePx, int& align, int& wrapPx) {
    align = c.hAlign == HAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
            : c.hAlign == HAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                        : TTF_WRAPPED_ALIGN_CENTER;
    // Wrapped text breaks at the width of its rectangle in output pixels (0: only at line feeds).
    wrapPx = c.wrap ? std::max(1, static_cast<int>(c.dest.w * static_cast<float>(pixelSize) / std::max(1.0f, c.fontSize))) : 0;
    std::string key = c.text;
    key += '\x1f' + std::to_string(wrapPx);
    key += '\x1f' + c.font + '\x1f' + std::to_string(pixelSize) + '\x1f' + std::to_string(align);
    key += '\x1f' + std::to_string(Byte(c.color.r)) + ',' + std::to_string(Byte(c.color.g)) + ',' +
           std::to_string(Byte(c.color.b));
    if (outlinePx > 0)
        key += '\x1f' + std::to_string(outlinePx) + ':' + std::to_string(Byte(c.outline.r)) + ',' +
               std::to_string(Byte(c.outline.g)) + ',' + std::to_string(Byte(c.outline.b)) + ',' +
               std::to_string(Byte(c.outline.a));
    return key;
}

SDL_Surface* SdlRenderer::RenderText(_TTF_Font* font, const DrawCommand& c, int align, int wrapPx, int outlinePx) {
    TTF_SetFontWrappedAlign(font, align);
    const SDL_Color fg{Byte(c.color.r), Byte(c.color.g), Byte(c.color.b), 255};
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), fg, static_cast<Uint32>(wrapPx));
    if (!surface || outlinePx <= 0) return surface;
    // The outline is the same text drawn with a thicker pen beneath the plain glyphs.
    TTF_SetFontOutline(font, outlinePx);
    const SDL_Color oc{Byte(c.outline.r), Byte(c.outline.g), Byte(c.outline.b), Byte(c.outline.a)};
    SDL_Surface* under = TTF_RenderUTF8_Blended_Wrapped(font, c.text.c_str(), oc, static_cast<Uint32>(wrapPx));
    TTF_SetFontOutline(font, 0);
    if (under) {
        SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
        SDL_Rect at{(under->w - surface->w) / 2, (under->h - surface->h) / 2, surface->w, surface->h};
        SDL_BlitSurface(surface, nullptr, under, &at);
        SDL_FreeSurface(surface);
        surface = under;
    }
    return surface;
}

const SdlTextureCache::Entry* SdlRenderer::TextTexture(const DrawCommand& c, int pixelSize, int outlinePx,
                                                       std::string* keyOut) {
    int align = 0, wrapPx = 0;
    const std::string key = TextKey(c, pixelSize, outlinePx, align, wrapPx);
    if (keyOut) *keyOut = key;
    if (auto* e = texts_.Find(key)) return e;

    TTF_Font* font = Font(c.font, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = RenderText(font, c, align, wrapPx, outlinePx);
    if (!surface) {
        // Once a font, not once a label: a font that cannot draw one text usually draws none.
        if (reported_.insert(c.font + '\x1f' + "text").second)
            ContentFaults::Report("content/" + c.font + ": cannot draw text (first: \"" + c.text + "\"): " + TTF_GetError());
        return nullptr;
    }
    return Keep(texts_, key, surface);
}

void SdlRenderer::FontCloser::operator()(_TTF_Font* font) const {
    if (font) TTF_CloseFont(font);
}

SdlRenderer::PreparedTexts SdlRenderer::PrepareTexts(const DrawList& list, int outputWidth, int outputHeight) {
    const Letterbox lb = FitTo(outputWidth, outputHeight);
    PreparedTexts prepared;
    auto& out = prepared.texts;
    auto& fonts = prepared.fonts;
    for (const auto& c : list.commands) {
        if (c.kind != DrawCommand::Kind::Text || c.text.empty() || c.font.empty() || c.fontSize <= 0 || c.color.a <= 0)
            continue;
        // As DrawText sizes them.
        const int pixelSize = std::max(1, static_cast<int>(std::lround(c.fontSize * lb.scale)));
        const int outlinePx =
            c.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(c.outlineWidth * lb.scale))) : 0;
        auto fontAt = [&](int size) {
            auto [it, fresh] = fonts.try_emplace({c.font, size}, nullptr);
            std::string problem;
            if (fresh) it->second.reset(OpenFont(c.font, size, problem));
            return it->second.get();
        };
        const int fitted = FittedPixelSize(c, pixelSize, outlinePx, c.dest.w * lb.scale, fontAt);
        int align = 0, wrapPx = 0;
        std::string key = TextKey(c, fitted, outlinePx, align, wrapPx);
        if (std::any_of(out.begin(), out.end(), [&](const auto& l) { return l.key == key; })) continue;
        TTF_Font* font = fontAt(fitted);
        if (!font) continue;  // reported when the frame is drawn
        if (SDL_Surface* surface = RenderText(font, c, align, wrapPx, outlinePx)) {
            SdlPictureLoader::Loaded l;
            l.key = std::move(key);
            l.path = c.font;
            l.raster = SdlPictureLoader::RasterOf(surface);
            SDL_FreeSurface(surface);
            if (l.raster) out.push_back(std::move(l));
        }
    }
    return prepared;
}

void SdlRenderer::AdoptTexts(PreparedTexts prepared) {
    // A font that could not be opened is left to the frame, which reports it.
    for (auto& [key, font] : prepared.fonts)
        if (font && !fonts_.count(key)) fonts_.emplace(key, font.release());
    if (!compositor_) return;
    for (auto& t : prepared.texts)
        if (t.raster && !texts_.Contains(t.key)) texts_.Insert(t.key, std::move(t.raster));
}

void SdlRenderer::DrawText(const DrawCommand& c, const Letterbox& lb) {
    if (c.text.empty() || c.font.empty() || c.fontSize <= 0 || c.color.a <= 0) return;
    const int pixelSize = std::max(1, static_cast<int>(std::lround(c.fontSize * lb.scale)));
    const int outlinePx =
        c.outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(c.outlineWidth * lb.scale))) : 0;
    SDL_FRect box = OutputRect(c.dest, lb.scale, lb.offsetX, lb.offsetY);
    const int fitted =
        FittedPixelSize(c, pixelSize, outlinePx, box.w, [this, &c](int size) { return Font(c.font, size); });
    std::string key;
    auto* e = TextTexture(c, fitted, outlinePx, compositor_ && (c.rotation != 0 || c.flipX) ? &key : nullptr);
    if (!e) return;
    float x = box.x, y = box.y;
    if (c.hAlign == HAlign::Center) x += (box.w - e->width) / 2;
    if (c.hAlign == HAlign::Right) x += box.w - e->width;
    if (c.vAlign == VAlign::Middle) y += (box.h - e->height) / 2;
    if (c.vAlign == VAlign::Bottom) y += box.h - e->height;
    // Whole pixels keep the glyphs sharp.
    SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e->width), static_cast<float>(e->height)};
    if (compositor_) {
        const Compositor::Tint tint{255, 255, 255, Byte(c.color.a)};
        const SDL_Rect whole = WholeRect(dst);
        const int degrees = static_cast<int>(((std::lround(c.rotation) % 360) + 360) % 360);
        if (degrees == 0 && !c.flipX) {
            compositor_->Draw(e->raster, e->width, whole.x, whole.y, whole.w, whole.h, tint);
            return;
        }
        const int cx = static_cast<int>(box.x + box.w / 2 - dst.x), cy = static_cast<int>(box.y + box.h / 2 - dst.y);
        if (auto t = Turned({}, "text\x1f" + key, *e->raster, e->width, whole.w, whole.h, c.flipX, degrees, cx, cy))
            compositor_->Draw(t, t->Width(), whole.x + t->OriginX(), whole.y + t->OriginY(), t->Width(), t->Height(),
                              tint);
        return;
    }
    SDL_SetTextureAlphaMod(e->texture, Byte(c.color.a));
    if (c.rotation == 0 && !c.flipX) {
        SDL_RenderCopyF(renderer_, e->texture, nullptr, &dst);
    } else {
        const SDL_FPoint centre{box.x + box.w / 2 - dst.x, box.y + box.h / 2 - dst.y};
        SDL_RenderCopyExF(renderer_, e->texture, nullptr, &dst, c.rotation, &centre,
                          c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
    }
}

void SdlRenderer::Present() {
    if (!changed_) return;  // the window (or the surface) already shows this frame
    changed_ = false;
    presented_ = true;
    ++presents_;
    if (!compositor_) {
        SDL_RenderPresent(renderer_);
        return;
    }
    std::vector<SDL_Rect> rects;
    lastPresentedArea_.clear();
    for (const auto& d : pending_) {
        rects.push_back({d.x0, d.y0, d.x1 - d.x0, d.y1 - d.y0});
        lastPresentedArea_.push_back({static_cast<float>(d.x0), static_cast<float>(d.y0), static_cast<float>(d.x1 - d.x0),
                                      static_cast<float>(d.y1 - d.y0)});
    }
    pending_.clear();
    if (!UsesWindowSurface()) return;
    if (target_ != windowSurface_) {
        for (SDL_Rect r : rects) {
            SDL_Rect to = r;
            SDL_BlitSurface(surface_, &r, windowSurface_, &to);
        }
    }
    if (SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size())) != 0) {
        // The window changed under us (a resize): the next frame is drawn whole into its new surface.
        Log::Debug(std::string("cannot update the window: ") + SDL_GetError());
        Invalidate();
    }
}

bool SdlRenderer::ReadArea(const SDL_Rect& area, void* rgba, int pitch, std::string& error) {
    if (compositor_) {
        // The composed frame is still in its surface, shown or not.
        const auto* from = static_cast<const std::uint8_t*>(target_->pixels) + static_cast<std::size_t>(area.y) * target_->pitch +
                           static_cast<std::size_t>(area.x) * 4;
        if (target_->format->format == SDL_PIXELFORMAT_RGB888) {
            // No alpha in the window: the frame is opaque.
            if (SDL_ConvertPixels(area.w, area.h, SDL_PIXELFORMAT_RGB888, from, target_->pitch, SDL_PIXELFORMAT_RGBA32,
                                  rgba, pitch) != 0) {
                error = std::string("cannot read the frame back: ") + SDL_GetError();
                return false;
            }
            for (int y = 0; y < area.h; ++y) {
                auto* row = static_cast<std::uint8_t*>(rgba) + static_cast<std::size_t>(y) * pitch;
                for (int x = 0; x < area.w; ++x) row[4 * x + 3] = 255;
            }
            return true;
        }
        if (SDL_ConvertPixels(area.w, area.h, target_->format->format, from, target_->pitch, SDL_PIXELFORMAT_RGBA32,
                              rgba, pitch) != 0) {
            error = std::string("cannot read the frame back: ") + SDL_GetError();
            return false;
        }
        return true;
    }
    // After Present a window's back buffer is undefined: the last frame is drawn again to be read.
    if (window_ && presented_ && drawn_) Render(last_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, rgba, pitch) != 0) {
        error = std::string("cannot read the frame back: ") + SDL_GetError();
        return false;
    }
    return true;
}

bool SdlRenderer::ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error) {
    if (compositor_) {
        width = target_->w;
        height = target_->h;
    } else {
        OutputSize(width, height);
    }
    rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    if (!drawn_) return true;  // nothing drawn yet: black, as a fresh window
    return ReadArea({0, 0, width, height}, rgba.data(), width * 4, error);
}

bool SdlRenderer::SavePng(const std::filesystem::path& file, std::string& error) {
    if (!drawn_) {
        error = "nothing has been drawn yet";
        return false;
    }
    auto lb = Fit();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, lb.areaW, lb.areaH, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = std::string("cannot make the picture: ") + SDL_GetError();
        return false;
    }
    const bool ok = ReadArea({lb.areaX, lb.areaY, lb.areaW, lb.areaH}, shot->pixels, shot->pitch, error) &&
                    SdlPng::Save(shot, file, error);
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace engine
