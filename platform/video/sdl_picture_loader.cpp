#include "platform/video/sdl_picture_loader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/core/content.h"
#include "platform/core/regular_file.h"
#include "platform/video/raster.h"
#include "platform/video/sdl_png.h"

namespace engine {

namespace {

// The numbers of an attribute of the root <svg> element, and where its value lies in the text.
struct Attribute {
    std::size_t begin = 0, end = 0;  // the value, between the quotes
    std::vector<double> numbers;
};

std::optional<Attribute> RootAttribute(const std::string& text, const char* name) {
    const std::size_t root = text.find("<svg");
    if (root == std::string::npos) return std::nullopt;
    const std::size_t close = text.find('>', root);
    const std::string pattern = std::string(" ") + name + "=\"";
    const std::size_t at = text.find(pattern, root);
    if (at == std::string::npos || at > close) return std::nullopt;
    Attribute a;
    a.begin = at + pattern.size();
    a.end = text.find('"', a.begin);
    if (a.end == std::string::npos || a.end > close) return std::nullopt;
    std::string value = text.substr(a.begin, a.end - a.begin);
    std::replace(value.begin(), value.end(), ',', ' ');
    const char* p = value.c_str();
    for (char* next = nullptr;; p = next) {
        const double v = std::strtod(p, &next);
        if (next == p) break;
        a.numbers.push_back(v);
    }
    while (*p == ' ') ++p;
    if (*p != '\0') return std::nullopt;  // units or anything else: not split
    return a;
}

std::string Number(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.9g", v);
    return buffer;
}

// An element is a start tag: "<" and a letter. Comments and declarations are not counted; a tag
// inside a comment is, which only errs on the safe side.
// The system's SVG rasteriser reads far past the end of a gradient that has exactly one stop (it
// takes the stop's colour from 256 places instead of one), so such a picture is refused before it
// gets there. The stops are counted as that parser reads the text: a tag runs from '<' to the next
// '>', "<!" and "<?" are skipped, and every <stop> belongs to the gradient opened last, wherever it
// stands. No picture of ours has one; a gradient of one colour is a plain fill.
bool HasOneStopGradient(const std::string& text, std::string& error) {
    std::vector<int> stops;  // per gradient, in the order opened
    for (std::size_t open = text.find('<'); open != std::string::npos;) {
        const std::size_t close = text.find('>', open + 1);
        if (close == std::string::npos) break;
        std::size_t at = open + 1;
        while (at < close && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
        std::size_t end = at;
        while (end < close && !std::isspace(static_cast<unsigned char>(text[end]))) ++end;
        const std::string_view name(text.data() + at, end - at);
        if (name == "linearGradient" || name == "radialGradient") stops.push_back(0);
        else if (name == "stop" && !stops.empty()) ++stops.back();
        open = text.find('<', close + 1);
    }
    for (std::size_t g = 0; g < stops.size(); ++g)
        if (stops[g] == 1) {
            error = "has a gradient with a single stop (gradient " + std::to_string(g + 1) +
                    "); give it two stops, or use a plain fill";
            return true;
        }
    return false;
}

bool WithinSvgBounds(const std::string& text, std::string& error) {
    long long elements = 0;
    for (std::size_t i = 0; (i = text.find('<', i)) != std::string::npos; ++i)
        if (i + 1 < text.size() && std::isalpha(static_cast<unsigned char>(text[i + 1])) &&
            ++elements > SdlPictureLoader::kMaxSvgElements) {
            error = "has more than " + std::to_string(SdlPictureLoader::kMaxSvgElements) +
                    " elements, more than a picture may have";
            return false;
        }
    return !HasOneStopGradient(text, error);
}

// The PNG's own header gives its size before anything is decoded: a small file can hold a huge picture.
bool WithinPngBounds(const std::string& bytes, std::string& error) {
    static constexpr unsigned char kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() < 24 || std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        error = "is not a PNG picture";
        return false;
    }
    auto word = [&](std::size_t at) {
        std::uint32_t v = 0;
        for (std::size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    const std::uint32_t w = word(16), h = word(20);
    if (w == 0 || h == 0 || w > static_cast<std::uint32_t>(SdlPictureLoader::kMaxPngSide) ||
        h > static_cast<std::uint32_t>(SdlPictureLoader::kMaxPngSide)) {
        error = "is " + std::to_string(w) + " x " + std::to_string(h) + " pixels; a picture is at most " +
                std::to_string(SdlPictureLoader::kMaxPngSide) + " on a side";
        return false;
    }
    return true;
}

// How an SVG document asked for in a box is rasterised: the rasteriser keeps the document's aspect,
// and gives the largest picture of the document's own shape inside the box, at the scale from the
// document's width and height that fits. None when the root gives no plain width, height and viewBox.
struct StripPlan {
    Attribute viewBox, height;  // the root's, where the strips' own go
    int width = 0, rows = 0;
    double scale = 1, docHeight = 0;
};

std::optional<StripPlan> PlanStrips(const std::string& text, int width, int height) {
    auto viewBox = RootAttribute(text, "viewBox");
    auto wide = RootAttribute(text, "width");
    auto tall = RootAttribute(text, "height");
    if (!viewBox || !wide || !tall || viewBox->numbers.size() != 4 || wide->numbers.size() != 1 ||
        tall->numbers.size() != 1 || viewBox->numbers[2] <= 0 || viewBox->numbers[3] <= 0 || wide->numbers[0] <= 0 ||
        tall->numbers[0] <= 0 || width <= 0 || height <= 0)
        return std::nullopt;
    StripPlan plan;
    plan.viewBox = std::move(*viewBox);
    plan.height = std::move(*tall);
    const double docWidth = wide->numbers[0];
    plan.docHeight = plan.height.numbers[0];
    plan.scale = std::min(width / docWidth, height / plan.docHeight);
    // A side that comes out a hair over a whole pixel (in floating point) is that pixel.
    plan.width = std::clamp(static_cast<int>(std::ceil(docWidth * plan.scale - 1e-3)), 1, width);
    plan.rows = std::clamp(static_cast<int>(std::ceil(plan.docHeight * plan.scale - 1e-3)), 1, height);
    return plan;
}

}  // namespace

// A large SVG rasterised as horizontal strips, one a thread: each strip is the same document with
// its height and viewBox cut to the strip's rows (and one row more, so rounding never leaves a row
// out), at the scale the whole document is drawn at, so that each strip's rows are the whole
// picture's. The strips are the same whatever the machine, so the picture is too. Null (and nothing
// reported) when the document's root does not give its size in plain numbers: it is then drawn whole.
std::shared_ptr<const Raster> SdlPictureLoader::DecodeInStrips(const std::string& text, int boxWidth, int boxHeight) {
    const auto plan = PlanStrips(text, boxWidth, boxHeight);
    if (!plan) return nullptr;
    const Attribute* viewBox = &plan->viewBox;
    const Attribute* tall = &plan->height;
    const int width = plan->width, height = plan->rows;
    const double scale = plan->scale, vbY = viewBox->numbers[1], perDoc = viewBox->numbers[3] / plan->docHeight;
    // Each strip goes into the raster as soon as it is drawn, and is freed: at most the strips being
    // drawn and the raster are held, never a whole-size picture besides.
    Raster::Rows out(width, height);
    std::atomic<bool> ok{true};
    auto strip = [&](int k) {
        const int r0 = height * k / SdlPictureLoader::kStrips, r1 = height * (k + 1) / SdlPictureLoader::kStrips;
        const int n = r1 - r0 + 1;
        std::string doc = text;
        const std::string box = Number(viewBox->numbers[0]) + ' ' + Number(vbY + r0 / scale * perDoc) + ' ' +
                                Number(viewBox->numbers[2]) + ' ' + Number(n / scale * perDoc);
        // A hair short, so that the rasteriser (in single precision) never finds the strip a hair too
        // tall for the width and draws it smaller than the whole: the right column would come out
        // half covered.
        const std::string h = Number(n / scale * (1 - 1e-6));
        // The later attribute first, so that the earlier one's place still holds.
        if (viewBox->begin > tall->begin) {
            doc.replace(viewBox->begin, viewBox->end - viewBox->begin, box);
            doc.replace(tall->begin, tall->end - tall->begin, h);
        } else {
            doc.replace(tall->begin, tall->end - tall->begin, h);
            doc.replace(viewBox->begin, viewBox->end - viewBox->begin, box);
        }
        SDL_RWops* mem = SDL_RWFromConstMem(doc.data(), static_cast<int>(doc.size()));
        SDL_Surface* part = mem ? IMG_LoadSizedSVG_RW(mem, width, n) : nullptr;
        if (mem) SDL_RWclose(mem);
        if (!part || part->w < width || part->h < r1 - r0 || part->format->format != SDL_PIXELFORMAT_ABGR8888) {
            ok = false;
        } else if (SDL_LockSurface(part) == 0) {
            out.Put(r0, r1 - r0, static_cast<const std::uint32_t*>(part->pixels), part->pitch / 4, true);
            SDL_UnlockSurface(part);
        } else {
            ok = false;
        }
        if (part) SDL_FreeSurface(part);
    };
    std::vector<std::thread> workers;
    for (int k = 1; k < SdlPictureLoader::kStrips; ++k) workers.emplace_back(strip, k);
    strip(0);
    for (auto& w : workers) w.join();
    if (!ok) return nullptr;
    return std::make_shared<const Raster>(std::move(out).Finish());
}

namespace {
// A picture file's bytes, within the bounds of its kind; none with `error` set. Only a regular file
// is read.
std::optional<std::string> ReadPicture(const SdlPictureLoader::Request& request, std::string& error) {
    std::string reason;
    auto bytes = RegularFile::Read(Content::Path(request.path),
                                   request.svg ? SdlPictureLoader::kMaxSvgBytes : SdlPictureLoader::kMaxPngBytes, reason);
    if (!bytes) error = "cannot be read: " + reason;
    return bytes;
}

bool WithinBounds(const std::string& bytes, const SdlPictureLoader::Request& request, std::string& error) {
    return request.svg ? WithinSvgBounds(bytes, error) : WithinPngBounds(bytes, error);
}

// An SVG or a PNG decoded whole from the file's bytes in memory (the file is read once, and only
// through the checks before this).
SDL_Surface* DecodeWithinBounds(const std::string& bytes, const SdlPictureLoader::Request& request, std::string& error) {
    SDL_Surface* surface = nullptr;
    if (!request.svg) {
        std::string why;
        surface = SdlPng::Decode(bytes, why);
        if (!surface) error = "cannot be loaded as an image: " + why;
        return surface;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (rw) {
        surface = IMG_LoadSizedSVG_RW(rw, request.width, request.height);
        SDL_RWclose(rw);
    }
    if (!surface || surface->w <= 0 || surface->h <= 0) {
        error = std::string("cannot be loaded as an image: ") + SDL_GetError();
        if (surface) SDL_FreeSurface(surface);
        return nullptr;
    }
    return surface;
}
}  // namespace

SDL_Surface* SdlPictureLoader::LoadSurface(const Request& request, std::string& error) {
    const auto bytes = ReadPicture(request, error);
    return bytes ? Decode(*bytes, request, error) : nullptr;
}

std::shared_ptr<const Raster> SdlPictureLoader::LoadRaster(const Request& request, std::string& error) {
    const auto bytes = ReadPicture(request, error);
    return bytes ? DecodeRaster(*bytes, request, error) : nullptr;
}

std::shared_ptr<const Raster> SdlPictureLoader::DecodeRaster(const std::string& bytes, const Request& request,
                                                             std::string& error) {
    if (!WithinBounds(bytes, request, error)) return nullptr;
    if (request.svg && static_cast<long long>(request.width) * request.height >= kStripPixels)
        if (auto raster = DecodeInStrips(bytes, request.width, request.height)) return raster;
    SDL_Surface* surface = DecodeWithinBounds(bytes, request, error);
    if (!surface) return nullptr;
    auto raster = RasterOf(surface);
    SDL_FreeSurface(surface);
    if (!raster) error = "cannot be converted for drawing";
    return raster;
}

SDL_Surface* SdlPictureLoader::Decode(const std::string& bytes, const Request& request, std::string& error) {
    return WithinBounds(bytes, request, error) ? DecodeWithinBounds(bytes, request, error) : nullptr;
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
            l.raster = LoadRaster(r, l.error);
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
