// The twelve pictures: the shipped files are what the picture tool draws, the game's loader draws
// them, and every piece of a 3 x 3 and a 4 x 4 cut can be told from its neighbours.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "scene_book.h"

namespace {

// Sets up SDL once for the whole test program. No subsystem is asked for, since the pictures are
// drawn into memory and need no window.
class SdlEnvironment : public ::testing::Environment {
public:
    void SetUp() override { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
    void TearDown() override { SDL_Quit(); }
};
// The variable exists for its initialiser, which registers the environment before the tests run.
// GoogleTest takes ownership of the object, so it must not be deleted here.
const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

// Pieces are 96 pixels wide in a 3 x 3 cut and 72 in a 4 x 4 cut, with no pixels left over.
constexpr int kRaster = 288;  // divisible by 3 and by 4

// Binary mode keeps line ends as they are in the file, so the comparison is byte for byte. A file
// that cannot be opened gives an empty string.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Pixels {
    int w = 0, h = 0;
    std::vector<std::array<double, 3>> rgb;
    // Pixels are stored row by row, and the caller has to keep x and y within the picture.
    const std::array<double, 3>& At(int x, int y) const { return rgb[static_cast<std::size_t>(y) * w + x]; }
};

// Returns a picture of width 0 if the drawing cannot be loaded; the caller checks the width before
// it measures anything.
Pixels Rasterise(const std::string& svg) {
    Pixels p;
    // Reads straight from the string's memory, so the string has to outlive this handle. The
    // loader does not close it, hence the close below.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, kRaster, kRaster);
    SDL_RWclose(rw);
    if (!loaded) return p;
    // This format puts the bytes in the order red, green, blue, alpha on any machine, which the
    // reading of px[0] to px[2] relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    p.w = rgba->w;
    p.h = rgba->h;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            // A row may be longer in memory than its pixels, so rows are found by the pitch and
            // not by the width.
            const auto* px = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
            p.rgb.push_back({static_cast<double>(px[0]), static_cast<double>(px[1]), static_cast<double>(px[2])});
        }
    SDL_FreeSurface(rgba);
    return p;
}

// Mean colour and the spread of colours of one piece.
struct Piece {
    std::array<double, 3> mean{};
    double spread = 0;
};

// The end coordinates are exclusive, so adjoining pieces share no pixels. It takes two passes
// because the spread is measured from the finished mean: if half the pixels are 0 and half 12 in
// one channel and the others are constant, the mean is 6 and the spread is 6.
Piece Measure(const Pixels& p, int x0, int y0, int x1, int y1) {
    Piece s;
    const double n = static_cast<double>((x1 - x0) * (y1 - y0));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            for (int c = 0; c < 3; ++c) s.mean[static_cast<std::size_t>(c)] += p.At(x, y)[static_cast<std::size_t>(c)] / n;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            double d = 0;
            for (int c = 0; c < 3; ++c) d += std::pow(p.At(x, y)[static_cast<std::size_t>(c)] - s.mean[static_cast<std::size_t>(c)], 2);
            s.spread += d / n;
        }
    s.spread = std::sqrt(s.spread);
    return s;
}

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
    return std::sqrt(std::pow(a[0] - b[0], 2) + std::pow(a[1] - b[1], 2) + std::pow(a[2] - b[2], 2));
}

}  // namespace

TEST(Pictures, TheShippedFilesAreWhatTheToolDraws) {
    const auto dir = std::filesystem::path(PUZZLES_SOURCE_CONTENT_DIR) / "tileshift/pictures";
    const auto all = pictures::SceneBook::All();
    ASSERT_EQ(all.size(), 12u);
    for (const auto& p : all) {
        // Has to come first: an empty drawing would equal the empty text read from a missing file.
        ASSERT_FALSE(p.svg.empty()) << p.key << " has no drawing";
        EXPECT_EQ(Read(dir / (p.key + ".svg")), p.svg) << p.key << ".svg differs: run tileshift_pictures write content/tileshift/pictures";
    }
}

TEST(Pictures, EveryPieceCanBeToldFromItsNeighbours) {
    for (const auto& picture : pictures::SceneBook::All()) {
        const Pixels px = Rasterise(picture.svg);
        ASSERT_EQ(px.w, kRaster) << picture.key << " did not rasterise";
        for (int size : {3, 4}) {
            std::vector<Piece> pieces;
            // In a 3 x 3 cut the piece in row 1, column 2 covers x from 192 to 288 and y from 96
            // to 192.
            for (int r = 0; r < size; ++r)
                for (int c = 0; c < size; ++c)
                    pieces.push_back(Measure(px, c * kRaster / size, r * kRaster / size, (c + 1) * kRaster / size, (r + 1) * kRaster / size));
            // A flat piece has little spread; two neighbours may not both be flat and alike.
            for (int k = 0; k < size * size; ++k) {
                const Piece& a = pieces[static_cast<std::size_t>(k)];
                EXPECT_GT(a.spread, 6.0) << picture.key << " piece " << k << " of " << size << "x" << size << " is one flat colour";
                // Looking only right and down meets each pair once. In a 3 x 3 cut piece 2 has no
                // right neighbour, as 3 starts the next row, so it is compared with 5 alone.
                for (int next : {k + 1, k + size}) {
                    if (next >= size * size || (next == k + 1 && next % size == 0)) continue;
                    const Piece& b = pieces[static_cast<std::size_t>(next)];
                    // All three conditions must hold: two pieces of the same mean colour still
                    // pass if either has enough detail to be recognised.
                    const bool alike = Distance(a.mean, b.mean) < 12 && a.spread < 20 && b.spread < 20;
                    EXPECT_FALSE(alike) << picture.key << ": pieces " << k << " and " << next << " of " << size << "x" << size
                                        << " are both near-flat and of one colour";
                }
            }
        }
    }
    // And no two pictures are one and the same.
    const auto all = pictures::SceneBook::All();
    // Starts b after a, so no picture is compared with itself and each pair is compared once.
    for (std::size_t a = 0; a < all.size(); ++a)
        for (std::size_t b = a + 1; b < all.size(); ++b) EXPECT_NE(all[a].svg, all[b].svg) << all[a].key << " " << all[b].key;
}
