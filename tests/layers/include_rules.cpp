/*
 * Scans source files line by line for include directives and reports those that break the layering
 * rules. Check lists the program's folders once, then runs three passes that append to one list of
 * messages: the layers inside platform/, the rules/ folders of the games, and the library headers
 * kept to certain files. The passes share the helpers that walk a folder and pull out its
 * includes, and keep no state between calls. LayerOf holds the table of layers, which decides what
 * a platform/ folder may include.
 */
#include "layers/include_rules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

namespace fs = std::filesystem;

namespace {

// One include directive: its line counted from 1, the path between the delimiters, and whether
// these were angle brackets.
struct Include {
    int line = 0;
    std::string target;
    bool angled = false;
};

std::vector<Include> IncludesOf(const fs::path& file) {
    // Group 1 is the opening delimiter and group 2 the path. Spaces are accepted before and after
    // the #, so `  #  include "a/b.h"` gives a quote and a/b.h. Text is matched without
    // preprocessing, so an include inside an #if block counts whichever way the condition goes.
    static const std::regex kInclude(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    std::smatch m;
    for (int line = 1; std::getline(in, text); ++line)
        if (std::regex_search(text, m, kInclude)) out.push_back({line, m[2].str(), m[1].str() == "<"});
    return out;
}

bool IsSource(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

// The files of a folder below root, as paths relative to root in a stable order.
std::vector<fs::path> SourcesIn(const fs::path& root, const fs::path& folder) {
    std::vector<fs::path> out;
    std::error_code ec;
    // The error code overloads keep a missing folder from throwing. The iterator then equals the
    // end at once and the list is empty, so a tree without app/ simply yields nothing for it.
    for (auto it = fs::recursive_directory_iterator(root / folder, ec); !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_regular_file(ec) && IsSource(it->path())) out.push_back(fs::relative(it->path(), root));
    // The order in which a directory is walked is unspecified, so without the sort the messages
    // could change places between systems.
    std::sort(out.begin(), out.end());
    return out;
}

// The first folder below platform/ of a path ("platform/core/engine.h" -> "core"), empty for none.
std::string PlatformFolder(const std::string& path) {
    const std::string prefix = "platform/";
    if (path.rfind(prefix, 0) != 0) return {};
    // A file directly in platform/ has no second slash, so "platform/stray.h" gives an empty
    // folder name.
    const std::size_t slash = path.find('/', prefix.size());
    return slash == std::string::npos ? std::string() : path.substr(prefix.size(), slash - prefix.size());
}

std::string Layered(const std::string& folder) { return folder + " (layer " + std::to_string(IncludeRules::LayerOf(folder)) + ")"; }

// Why a file of `from` may not include platform/`to`/..., or empty when it may.
std::string LayerProblem(const std::string& from, const std::string& to) {
    // Comes before the layer lookups, so a folder missing from the table may still include its own
    // files.
    if (to == from) return {};
    const int a = IncludeRules::LayerOf(from), b = IncludeRules::LayerOf(to);
    // Both unknown layers are ruled out before the comparisons. Otherwise a target with layer -1
    // would count as lower than every real layer and be allowed.
    if (a < 0) return "platform/" + from + "/ has no layer";
    if (b < 0) return "platform/" + to + "/ has no layer";
    if (b < a) return {};
    if (b == a) return from + " and " + to + " stand side by side (layer " + std::to_string(a) + ") and include none of each other";
    return Layered(from) + " is below " + Layered(to);
}

void CheckPlatform(const fs::path& root, std::vector<std::string>& out) {
    for (const fs::path& file : SourcesIn(root, "platform")) {
        const std::string folder = PlatformFolder(file.generic_string());
        for (const Include& inc : IncludesOf(root / file)) {
            // Angled includes are taken as library headers, which the layers do not cover.
            // CheckFences looks at them separately.
            if (inc.angled) continue;
            std::string why;
            // Quoted paths are read as starting at the root, so even a neighbour included as
            // "engine.h" is reported.
            if (inc.target.rfind("platform/", 0) != 0)
                why = "platform/ includes nothing above it";
            else if (folder.empty())
                why = "a file of platform/ belongs in a layer's folder";
            else
                why = LayerProblem(folder, PlatformFolder(inc.target));
            if (!why.empty()) out.push_back(file.generic_string() + ":" + std::to_string(inc.line) + ": includes " + inc.target + ": " + why);
        }
    }
}

// The top-level folders of the program's own code: the engine, the shared layer, the application
// and every game (a folder with rules/ or screens/).
std::vector<std::string> ProgramFolders(const fs::path& root) {
    std::vector<std::string> out = {"platform", "common", "app"};
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(root, ec)) {
        if (!e.is_directory(ec)) continue;
        const std::string name = e.path().filename().string();
        if (std::find(out.begin(), out.end(), name) != out.end()) continue;
        // Either folder is enough to make a game. A top-level folder with neither, such as tests/,
        // is left out, and its includes are not checked.
        if (fs::is_directory(e.path() / "rules", ec) || fs::is_directory(e.path() / "screens", ec)) out.push_back(name);
    }
    // The first three entries stay in their fixed place and only the games found after them are
    // sorted.
    std::sort(out.begin() + 3, out.end());
    return out;
}

void CheckRules(const fs::path& root, const std::vector<std::string>& folders, std::vector<std::string>& out) {
    for (const std::string& game : folders) {
        if (!fs::is_directory(root / game / "rules")) continue;
        const std::string own = game + "/rules/";
        for (const fs::path& file : SourcesIn(root, fs::path(game) / "rules"))
            for (const Include& inc : IncludesOf(root / file)) {
                // The slash at the end of each prefix matters: without it "platform/textures/a.h"
                // would pass as platform/text.
                if (inc.angled || inc.target.rfind(own, 0) == 0 || inc.target.rfind("platform/text/", 0) == 0) continue;
                out.push_back(file.generic_string() + ":" + std::to_string(inc.line) + ": includes " + inc.target +
                              ": a rules/ folder includes only itself and platform/text/");
            }
    }
}

// Which library a header is, and the file names that may include it.
struct Fence {
    std::regex header;
    // Matched against the file name alone, so the folder a file is in plays no part.
    std::regex allowedFile;
    const char* what;
};

void CheckFences(const fs::path& root, const std::vector<std::string>& folders, std::vector<std::string>& out) {
    // The patterns are anchored at the start. "SDL2/SDL.h" matches the first branch of the SDL
    // pattern, "SDL.h" and "SDL_image.h" the second, while a header such as "my_SDL.h" matches
    // neither.
    const std::vector<Fence> fences = {
        {std::regex(R"(^SDL2?/|^SDL(_[a-z]+)?\.h$)"), std::regex(R"(^sdl_)"), "SDL headers belong in sdl_* files"},
        {std::regex(R"(^sqlite3(ext)?\.h$)"), std::regex(R"(^sqlite_store\.)"), "SQLite headers belong in sqlite_store.*"},
        {std::regex(R"(^emscripten(\.h$|/))"), std::regex(R"(^web_)"), "emscripten headers belong in web_* files"},
    };
    for (const std::string& folder : folders)
        for (const fs::path& file : SourcesIn(root, folder)) {
            const std::string name = file.filename().string();
            // Quoted and angled includes are both tested here, since either form can reach a
            // library header.
            for (const Include& inc : IncludesOf(root / file))
                for (const Fence& f : fences)
                    if (std::regex_search(inc.target, f.header) && !std::regex_search(name, f.allowedFile))
                        out.push_back(file.generic_string() + ":" + std::to_string(inc.line) + ": includes " +
                                      (inc.angled ? "<" + inc.target + ">" : "\"" + inc.target + "\"") + ": " + f.what);
        }
}

}  // namespace

int IncludeRules::LayerOf(const std::string& folder) {
    // Only the order of the numbers matters, and equal numbers mean side by side. A new folder of
    // platform/ needs an entry here before it can include another platform/ folder or be included
    // by one.
    static const std::map<std::string, int> kLayers = {
        {"math", 0},     {"text", 0},    {"core", 1},     {"store", 2},      {"input", 2},      {"video", 2},
        {"audio", 2},    {"ui", 3},      {"physics", 3},  {"services", 4},   {"automation", 4}, {"runtime", 5},
    };
    auto it = kLayers.find(folder);
    return it == kLayers.end() ? -1 : it->second;
}

// Messages come out grouped by pass, not sorted as a whole. One include can be reported twice, as
// when a rules/ file includes "SDL.h" in quotes and breaks both the rules/ limit and the SDL
// fence.
std::vector<std::string> IncludeRules::Check(const fs::path& root) {
    std::vector<std::string> out;
    const std::vector<std::string> folders = ProgramFolders(root);
    CheckPlatform(root, out);
    CheckRules(root, folders, out);
    CheckFences(root, folders, out);
    return out;
}
