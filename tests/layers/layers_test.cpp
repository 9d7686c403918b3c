// The include rules hold in this tree, and each way of breaking them is found and named.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "layers/include_rules.h"

namespace fs = std::filesystem;

namespace {

// Joins the messages into one string, a line each, so a failed check prints the complete list.
std::string Lines(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

// An ofstream does not create folders, so the parents are made first. The stream is a temporary
// that closes at the end of the statement, so the text is on disk before Check reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

}  // namespace

TEST(Layers, TheTreeKeepsItsIncludeRules) {
    // Runs on the real sources, so a forbidden include anywhere in the program's folders fails
    // this test, with each offending line in its output.
    const auto broken = IncludeRules::Check(PUZZLES_SOURCE_DIR);
    EXPECT_TRUE(broken.empty()) << Lines(broken);
}

TEST(Layers, EachBrokenRuleIsNamedWithItsFileLineAndInclude) {
    const fs::path root = fs::path(PUZZLES_BINARY_DIR) / "layers_test_tree";
    // Files left by a run that was cut short would add messages of their own.
    fs::remove_all(root);
    // Allowed: the own folder, lower layers, the standard library, a backend's own headers.
    Write(root / "platform/runtime/loop.cpp",
          "#include \"platform/runtime/loop.h\"\n#include \"platform/core/engine.h\"\n#include <vector>\n");
    // The sdl_ at the start of the name is what permits SDL.h here, and math (layer 0) lies below
    // video (layer 2).
    Write(root / "platform/video/sdl_window.cpp", "#include <SDL.h>\n#include \"platform/math/color.h\"\n");
    Write(root / "platform/runtime/web_page.cpp", "#include <emscripten.h>\n");
    Write(root / "game/rules/slide.cpp", "#include \"game/rules/slide.h\"\n#include \"platform/text/lines.h\"\n");
    Write(root / "game/screens/play.cpp", "#include \"platform/ui/text.h\"\n");
    // Breaks no rule because tests/ has neither rules/ nor screens/ and is therefore not scanned.
    Write(root / "tests/video/pixels.cpp", "#include <SDL.h>\n#include \"common/popup.h\"\n");
    // Broken, one rule each.
    Write(root / "platform/core/storage.cpp", "#include \"platform/core/engine.h\"\n#include \"platform/store/store.h\"\n");
    Write(root / "platform/ui/layout.cpp", "\n\n  #  include \"platform/physics/collider.h\"\n");
    Write(root / "platform/text/trim.h", "#include \"platform/math/vector2.h\"\n");
    Write(root / "platform/video/look.h", "#include \"common/look.h\"\n");
    Write(root / "platform/shiny/thing.cpp", "#include \"platform/core/log.h\"\n");
    Write(root / "platform/stray.h", "#include \"platform/core/log.h\"\n");
    // Both lines are faults, so the ten broken files give eleven messages. The second shows that a
    // game's rules may not include even the rest of that game.
    Write(root / "game/rules/board.h", "#include \"platform/core/log.h\"\n#include \"game/pieces.h\"\n");
    Write(root / "common/shot.cpp", "#include <SDL2/SDL.h>\n");
    // The web_ prefix opens the fence for emscripten only, so SQLite is still refused in this
    // file.
    Write(root / "platform/store/web_store.cpp", "#include <sqlite3.h>\n");
    // A library header in quotes is caught too, and the message keeps the quotes where an angled
    // include shows its brackets.
    Write(root / "game/page.cpp", "#include \"emscripten/html5.h\"\n");

    auto broken = IncludeRules::Check(root);
    std::vector<std::string> expected = {
        "platform/core/storage.cpp:2: includes platform/store/store.h: core (layer 1) is below store (layer 2)",
        "platform/ui/layout.cpp:3: includes platform/physics/collider.h: ui and physics stand side by side (layer 3) and include none of each other",
        "platform/text/trim.h:1: includes platform/math/vector2.h: text and math stand side by side (layer 0) and include none of each other",
        "platform/video/look.h:1: includes common/look.h: platform/ includes nothing above it",
        "platform/shiny/thing.cpp:1: includes platform/core/log.h: platform/shiny/ has no layer",
        "platform/stray.h:1: includes platform/core/log.h: a file of platform/ belongs in a layer's folder",
        "game/rules/board.h:1: includes platform/core/log.h: a rules/ folder includes only itself and platform/text/",
        "game/rules/board.h:2: includes game/pieces.h: a rules/ folder includes only itself and platform/text/",
        "common/shot.cpp:1: includes <SDL2/SDL.h>: SDL headers belong in sdl_* files",
        "platform/store/web_store.cpp:1: includes <sqlite3.h>: SQLite headers belong in sqlite_store.*",
        "game/page.cpp:1: includes \"emscripten/html5.h\": emscripten headers belong in web_* files",
    };
    // Check groups its messages by pass, while the list above follows the order of the files
    // written. Sorting both leaves only the content to compare.
    std::sort(broken.begin(), broken.end());
    std::sort(expected.begin(), expected.end());
    // An expectation, not an assertion, so the tree below is removed even when the lists differ.
    EXPECT_EQ(Lines(broken), Lines(expected));
    fs::remove_all(root);
}
