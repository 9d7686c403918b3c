#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/video/draw_list.h"
#include "platform/video/renderer.h"
#include "platform/video/sdl_texture_cache.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct _TTF_Font;

namespace engine {

class Compositor;
class Raster;

// Draws a DrawList with SDL, into a window or into a memory surface. The 1080 x 1920 reference
// frame is scaled uniformly to fit the output and centred; the bars around it stay black.
class SdlRenderer : public Renderer {
public:
    // A resizable 540 x 960 window drawn at the output's real pixel size (sharp on high-DPI screens).
    static std::unique_ptr<SdlRenderer> CreateWindowed(std::string& error);
    // No window and no video device: a software renderer on a surface, so pixels do not depend on
    // the machine's graphics driver and no display is needed.
    static std::unique_ptr<SdlRenderer> CreateOffscreen(int width, int height, std::string& error);
    static std::unique_ptr<SdlRenderer> CreateOffscreen(std::string& error) {
        return CreateOffscreen(static_cast<int>(kReferenceWidth), static_cast<int>(ReferenceFrame::kDesignHeight), error);
    }
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Draw(const DrawList& list) override;
    void Present() override;
    // Writes the reference area of the last drawn frame, in output pixels.
    bool SavePng(const std::filesystem::path& file, std::string& error) override;

    // Desktop full screen on and off; nothing for an offscreen renderer.
    void ToggleFullscreen();
    bool IsFullscreen() const;
    bool IsOffscreen() const { return window_ == nullptr; }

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

    std::size_t ImageCacheSize() const { return images_.size(); }
    std::size_t TextCacheSize() const { return texts_.size(); }
    std::size_t TextCacheCapacity() const { return texts_.capacity(); }

private:
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface);

    struct Letterbox {
        float scale = 1, offsetX = 0, offsetY = 0;
        int areaX = 0, areaY = 0, areaW = 0, areaH = 0;
    };
    Letterbox Fit() const;
    void WindowSize(int& w, int& h) const;
    void DrawImage(const DrawCommand& c, const Letterbox& lb);
    void DrawText(const DrawCommand& c, const Letterbox& lb);
    void DrawFill(const DrawCommand& c, const Letterbox& lb);
    // `steady`: the size is known not to animate (a cut picture's pieces), so it is rasterised at
    // exactly that size at once rather than first at a bucketed one.
    const SdlTextureCache::Entry* Image(const std::string& path, int outW, int outH, bool steady = false);
    const SdlTextureCache::Entry* TextTexture(const DrawCommand& c, int pixelSize, int outlinePx,
                                              std::string* keyOut = nullptr);
    // The surface as a texture for SDL, or as a raster when composing; frees the surface.
    const SdlTextureCache::Entry* Keep(SdlTextureCache& cache, const std::string& key, SDL_Surface* surface);
    // A raster's mirrored and/or turned copy, made once per key.
    std::shared_ptr<const Raster> Turned(const std::string& key, const Raster& raster, int srcWidth, int w, int h, bool flipX,
                         int degrees, int centreX, int centreY);
    _TTF_Font* Font(const std::string& path, int pixelSize);
    void ReportOnce(const std::string& path, const std::string& problem);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SdlTextureCache images_;
    SdlTextureCache texts_;
    SdlTextureCache turned_;
    SdlTextureCache pieces_;  // pieces cut from pictures, for the compositor
    std::unique_ptr<Compositor> compositor_;
    std::map<std::pair<std::string, int>, _TTF_Font*> fonts_;
    std::set<std::string> reported_;
    // When each exact SVG size was last asked for (frame number), to tell resting sizes from animated ones.
    std::unordered_map<std::string, std::uint64_t> lastAsked_;
    std::uint64_t frame_ = 0;
    // A window's back buffer is gone after Present, so the last list is kept to draw it again for SavePng.
    DrawList last_;
    bool drawn_ = false;
    bool presented_ = false;
};

}  // namespace engine
