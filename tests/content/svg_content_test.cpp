// Every SVG under content/ must rasterise to something visible and stay inside the subset of
// SVG the game's loader understands: a broken or unsupported file does not fail to load, it
// silently turns into a blank or half-drawn sprite.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class SdlEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { ASSERT_EQ(SDL_Init(0), 0) << SDL_GetError(); }
  void TearDown() override { SDL_Quit(); }
};

const auto* const kSdl = ::testing::AddGlobalTestEnvironment(new SdlEnvironment);

std::vector<fs::path> SvgFiles() {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(PUZZLES_SOURCE_CONTENT_DIR)) {
    if (entry.is_regular_file() && entry.path().extension() == ".svg") {
      files.push_back(entry.path());
    }
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Relative(const fs::path& path) {
  return fs::relative(path, PUZZLES_SOURCE_CONTENT_DIR).generic_string();
}

// Comments may talk about anything; only markup counts.
std::string WithoutComments(std::string text) {
  for (auto open = text.find("<!--"); open != std::string::npos; open = text.find("<!--", open)) {
    const auto close = text.find("-->", open);
    text.erase(open, close == std::string::npos ? std::string::npos : close + 3 - open);
  }
  return text;
}

// Returns the first construct the loader does not support, or an empty string.
std::string FirstUnsupported(const std::string& svg) {
  static const char* const kForbidden[] = {"<text",    "<use",   "<image", "<filter", "<mask",
                                           "<clipPath", "<pattern", "<style", "class="};
  const std::string markup = WithoutComments(svg);
  for (const char* token : kForbidden) {
    if (markup.find(token) != std::string::npos) {
      return token;
    }
  }
  return {};
}

// Number of pixels with any coverage after rasterising at about `size` pixels; -1 if it fails.
long VisiblePixels(const std::string& svg, int size) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, size, size);
  SDL_RWclose(rw);
  if (loaded == nullptr) {
    return -1;
  }
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    return -1;
  }
  long visible = 0;
  const auto* bytes = static_cast<const Uint8*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    for (int x = 0; x < rgba->w; ++x) {
      visible += bytes[y * rgba->pitch + x * 4 + 3] != 0 ? 1 : 0;
    }
  }
  SDL_FreeSurface(rgba);
  return visible;
}

TEST(SvgChecks, TellDrawnFromBlankAndSpotUnsupportedMarkup) {
  const std::string drawn =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
      R"(<rect x="2" y="2" width="6" height="6" fill="#ff0000"/></svg>)";
  // Garbage in a fill or an unknown element is skipped by the loader: the result is blank.
  const std::string unknownOnly =
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)"
      R"(<text x="1" y="5">A</text></svg>)";
  EXPECT_GT(VisiblePixels(drawn, 64), 0);
  EXPECT_EQ(VisiblePixels(unknownOnly, 64), 0);
  EXPECT_LE(VisiblePixels("not an svg at all", 64), 0);

  struct Case {
    const char* svg;
    const char* found;
  };
  const Case cases[] = {
      {"<svg><rect/></svg>", ""},
      {"<svg><!-- a <text comment --><rect/></svg>", ""},
      {"<svg><text>x</text></svg>", "<text"},
      {"<svg><use href=\"#a\"/></svg>", "<use"},
      {"<svg><defs><clipPath id=\"c\"/></defs></svg>", "<clipPath"},
      {"<svg><style>rect{}</style></svg>", "<style"},
      {"<svg><rect class=\"a\"/></svg>", "class="},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FirstUnsupported(c.svg), c.found) << c.svg;
  }
}

TEST(SvgContent, EveryFileRasterisesToVisiblePixels) {
  const auto files = SvgFiles();
  ASSERT_FALSE(files.empty()) << "no .svg files under " << PUZZLES_SOURCE_CONTENT_DIR;
  for (const auto& file : files) {
    const long visible = VisiblePixels(ReadFile(file), 128);
    EXPECT_GE(visible, 0) << Relative(file) << ": fails to load: " << IMG_GetError();
    EXPECT_NE(visible, 0) << Relative(file) << ": draws nothing (every pixel transparent)";
  }
}

TEST(SvgContent, EveryFileStaysInsideTheSupportedSubset) {
  for (const auto& file : SvgFiles()) {
    const std::string text = ReadFile(file);
    EXPECT_EQ(FirstUnsupported(text), "") << Relative(file) << ": uses an unsupported construct";
    EXPECT_NE(text.find("viewBox="), std::string::npos) << Relative(file) << ": has no viewBox";
  }
}

}  // namespace
