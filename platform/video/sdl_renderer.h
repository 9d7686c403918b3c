#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/video/compositor.h"
#include "platform/video/draw_list.h"
#include "platform/video/renderer.h"
#include "platform/video/sdl_picture_loader.h"
#include "platform/video/sdl_texture_cache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Rect;
struct _TTF_Font;

namespace engine {

class Raster;

// Draws a DrawList with SDL, into a window or into a memory surface. The 1080 x 1920 reference
// frame is scaled uniformly to fit the output and centred; the bars around it stay black. Pictures
// are rasterised at the size they are shown in the output.
//
// Our compositor draws each frame on the CPU into the offscreen surface or straight into the
// window's surface, only where it differs from the frame before; Present then shows only those
// rectangles, and nothing at all when nothing changed.
class SdlRenderer : public Renderer {
public:
    enum class WindowPath {
        Surface,  // the compositor's frame through the window surface: no GL context (the default)
        Gl,       // SDL's accelerated renderer (GL where there is a driver for it)
    };
    // A resizable 540 x 960 window drawn at the output's real pixel size (sharp on high-DPI screens).
    static std::unique_ptr<SdlRenderer> CreateWindowed(WindowPath path, std::string& error);
    static std::unique_ptr<SdlRenderer> CreateWindowed(std::string& error) {
        return CreateWindowed(WindowPath::Surface, error);
    }
    // No window and no video device: a software renderer on a surface, so pixels do not depend on
    // the machine's graphics driver and no display is needed.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, std::string& error);
    static std::unique_ptr<SdlRenderer> CreateOffscreen(std::string& error) {
        return CreateOffscreen(static_cast<int>(kReferenceWidth), static_cast<int>(ReferenceFrame::kDesignHeight), error);
    }
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Draws the list where it differs from the last frame drawn.
    void Draw(const DrawList& list) override;
    // Shows what the last Draw changed; nothing when it changed nothing.
    void Present() override;
    bool Changed() const override { return changed_; }
    std::uint64_t Presents() const override { return presents_; }
    // The output rectangles the last Present showed (compositor paths; empty through SDL).
    const std::vector<Rect>& LastPresentedArea() const { return lastPresentedArea_; }
    // The next frame is drawn and shown whole (the window was uncovered or resized).
    void Invalidate();
    // Empties the picture, text and piece caches and closes the fonts; the next frame is drawn whole.
    void Forget() override;
    // Writes the reference area of the last drawn frame, in output pixels.
    bool SavePng(const std::filesystem::path& file, std::string& error) override;

    // Desktop full screen on and off; nothing for an offscreen renderer.
    void ToggleFullscreen();
    bool IsFullscreen() const;
    bool IsOffscreen() const { return window_ == nullptr; }
    bool UsesWindowSurface() const { return window_ != nullptr && renderer_ == nullptr; }

    // Window coordinates (points, as SDL reports the mouse) to reference pixels; false outside the
    // reference area (refX/refY are still set, unclamped).
    bool WindowToReference(float windowX, float windowY, float& refX, float& refY) const;
    // Finger coordinates normalised to the window (0..1) to reference pixels; false outside.
    bool NormalizedToReference(float normX, float normY, float& refX, float& refY) const;
    void ReferenceToWindow(float refX, float refY, float& windowX, float& windowY) const;

    int OutputWidth() const;
    int OutputHeight() const;
    // Output pixels per reference pixel, and the reference area in output pixels.
    float Scale() const;
    Rect OutputArea() const;

    // The whole output as RGBA bytes, row by row (what the last Draw left there).
    bool ReadPixels(std::vector<std::uint8_t>& rgba, int& width, int& height, std::string& error);

    // Offscreen frames are composed by our own blender straight into the surface's pixels, which is
    // several times faster than SDL's software renderer; off draws them through SDL instead (kept so
    // the two can be checked against each other). Nothing changes for a window.
    void SetComposeDirectly(bool on);
    bool ComposesDirectly() const { return compositor_ != nullptr; }
    // The window surface's pixel format, or 0 (tests check both layouts).
    std::uint32_t WindowSurfaceFormat() const;

    // The pictures a list's first frame at this output size draws, so that they can be read ahead
    // (while the window opens), and taking them in once read.
    static std::vector<SdlPictureLoader::Request> PicturesFor(const DrawList& list, int outputWidth, int outputHeight);
    void Adopt(std::vector<SdlPictureLoader::Loaded> loaded);
    // The same for its texts, with the fonts they were drawn in (which the frame measures its texts
    // with): closed unless a renderer takes them in.
    struct FontCloser {
        void operator()(_TTF_Font* font) const;
    };
    struct PreparedTexts {
        std::vector<SdlPictureLoader::Loaded> texts;
        // By path and pixel size; null for a font that could not be opened.
        std::map<std::pair<std::string, int>, std::unique_ptr<_TTF_Font, FontCloser>> fonts;
    };
    // Uses SDL_ttf: while it runs, nothing else may.
    static PreparedTexts PrepareTexts(const DrawList& list, int outputWidth, int outputHeight);
    void AdoptTexts(PreparedTexts prepared);
    // The size a window starts with, in pixels.
    static constexpr int kWindowWidth = 540, kWindowHeight = 960;

    std::size_t ImageCacheSize() const { return images_.size(); }
    std::size_t TextCacheSize() const { return texts_.size(); }
    std::size_t TextCacheCapacity() const { return texts_.capacity(); }
    std::size_t OpenFonts() const { return fonts_.size(); }

private:
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface);

    struct Letterbox {
        float scale = 1, offsetX = 0, offsetY = 0;
        int areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    };
    Letterbox Fit() const;
    static Letterbox FitTo(int w, int h);
    void OutputSize(int& w, int& h) const;
    void WindowSize(int& w, int& h) const;
    static bool ComposableFormat(const SDL_Surface* s);
    // Takes the window's current surface (new after a resize) as the compositor's target.
    bool AttachWindowSurface();
    void Render(const DrawList& list);
    // Part of the output as RGBA32 bytes.
    bool ReadArea(const SDL_Rect& area, void* rgba, int pitch, std::string& error);
    void DrawImage(const DrawCommand& c, const Letterbox& lb);
    void DrawText(const DrawCommand& c, const Letterbox& lb);
    void DrawFill(const DrawCommand& c, const Letterbox& lb);
    // `steady`: the size is known not to animate (a cut picture's pieces), so it is rasterised at
    // exactly that size at once rather than first at a bucketed one.
    const SdlTextureCache::Entry* Image(const std::string& path, int outW, int outH, bool steady = false);
    // The cache key (and raster size) a picture shown at outW x outH gets this frame; `commit`
    // records the ask, which the at-rest choice of later frames reads.
    std::string PickKey(const std::string& path, int outW, int outH, int& bw, int& bh, bool commit, bool steady);
    // Reads the frame's missing pictures at once, on worker threads, before it is drawn.
    void Preload(const DrawList& list, const Letterbox& lb);
    const SdlTextureCache::Entry* TextTexture(const DrawCommand& c, int pixelSize, int outlinePx,
                                              std::string* keyOut = nullptr);
    // The pixel size a text is drawn at: its own, or smaller where it fits its box's width only so.
    static int FittedPixelSize(const DrawCommand& c, int pixelSize, int outlinePx, float boxWidth,
                               const std::function<_TTF_Font*(int)>& font);
    static std::string TextKey(const DrawCommand& c, int pixelSize, int outlinePx, int& align, int& wrapPx);
    // A text drawn (with its outline beneath) as a surface, or null.
    static SDL_Surface* RenderText(_TTF_Font* font, const DrawCommand& c, int align, int wrapPx, int outlinePx);
    // The surface as a texture for SDL, or as a raster when composing; frees the surface.
    // Every cached picture, text and piece, and the open fonts.
    void DropCaches();
    const SdlTextureCache::Entry* Keep(SdlTextureCache& cache, const std::string& key, SDL_Surface* surface);
    // A raster's mirrored and/or turned copy, made once per key.
    std::shared_ptr<const Raster> Turned(const std::string& picture, const std::string& key, const Raster& raster,
                                         int srcWidth, int w, int h, bool flipX, int degrees, int centreX, int centreY);
    _TTF_Font* Font(const std::string& path, int pixelSize);
    void ReportOnce(const std::string& path, const std::string& problem);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;        // the offscreen frame, or a window frame in our own layout
    SDL_Surface* windowSurface_ = nullptr;  // owned by the window
    SDL_Surface* target_ = nullptr;         // what the compositor draws into
    int attachedW_ = 0, attachedH_ = 0;
    void* attachedPixels_ = nullptr;
    bool surfaceFailed_ = false;
    SdlTextureCache images_;
    SdlTextureCache texts_;
    SdlTextureCache turned_;
    SdlTextureCache pieces_;  // pieces cut from pictures, for the compositor
    std::unique_ptr<Compositor> compositor_;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    std::set<std::string> reported_;
    // When each exact SVG size was last asked for (frame number), to tell resting sizes from animated ones.
    std::unordered_map<std::string, std::uint64_t> lastAsked_;
    // Each picture's run of consecutive frames it is drawn in: since when, and the last.
    struct Streak {
        std::uint64_t since = 0, last = 0;
    };
    std::unordered_map<std::string, Streak> streaks_;
    std::uint64_t frame_ = 0;
    // Through SDL: a window's back buffer is gone after Present, so the last list is kept to draw it
    // again for SavePng, and to tell an unchanged frame.
    DrawList last_;
    int lastW_ = 0, lastH_ = 0;
    std::string barsKey_;  // what the bars of the compositor's frame show (output size, height, backdrop)
    // The last frame through SDL used a size-bucketed picture, which the next frame makes exact.
    bool provisional_ = false;
    bool drawn_ = false;
    bool presented_ = false;
    bool changed_ = false;
    bool invalid_ = false;
    std::uint64_t presents_ = 0;
    std::vector<Rect> lastPresentedArea_;
    std::vector<Compositor::Box> pending_;  // drawn and not shown yet
};

}  // namespace engine
