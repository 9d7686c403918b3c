#pragma once
#include <filesystem>
#include <string>
#include <vector>

// The include rules of the tree, read from the sources themselves:
// - platform/: each folder is a layer and includes only its own folder and the layers below it;
//   folders of one layer stand side by side and include none of each other; nothing outside
//   platform/ is included.
// - <game>/rules/: only the same rules folder and platform/text/ (pure rules, no engine).
// - SDL, SQLite and emscripten headers only in the files that wrap them (sdl_*, sqlite_store.*,
//   web_*), everywhere in the program's code (platform/, common/, app/ and the games).
class IncludeRules {
public:
    // Every broken rule under `root` as "FILE:LINE: includes WHAT: why", FILE relative to root.
    static std::vector<std::string> Check(const std::filesystem::path& root);
    // The layer of a platform/ folder (0 is the bottom), or -1 for a folder that has none.
    static int LayerOf(const std::string& folder);
};
