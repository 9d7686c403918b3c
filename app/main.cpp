// The puzzles application: picks a game's screen list and runs it in a window, or headless.
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "app/game_catalog.h"
#include "platform/runtime/sdl_app_runner.h"
#include "platform/store/data_dir.h"
#include "platform/store/legacy_layout.h"
#include "platform/text/text_number.h"

namespace {
// The options, with the games of this build.
std::string Help() {
    std::string games;
    const auto& all = GameCatalog::Games();
    // The first name has no separator and the last gets " or ", giving "a", "a or b" or "a, b or
    // c". The test for the first comes before the test for the last, so a single game gets no
    // separator.
    for (std::size_t i = 0; i < all.size(); ++i) games += (i == 0 ? "" : i + 1 == all.size() ? " or " : ", ") + all[i].name;
    return "Usage: puzzles [options]\n"
           "  --game NAME       start this game: " + games + " (default: the game picker)\n"
           "  --headless        no window: an offscreen surface and a fixed frame time (no display needed)\n"
           "  --script FILE     play a script of input commands (see README)\n"
           "  --data-dir DIR    where progress, the analytics log and screenshots go\n"
           "                    (default: $PUZZLES_DATA_DIR, else the user's data directory)\n"
           "  --frames N        stop after N frames (a headless run without a script stops after 600)\n"
           "  --renderer NAME   how the window is drawn: surface (default; no GL) or gl\n"
           "  --size WxH        headless: the screen's size in pixels (default 1080x1920), e.g. 768x1024\n"
           "  --help            this text\n";
}

// Returns the exit code, so that main can print the problem and leave in one statement. The other
// early failures in main use codes of their own: 1 for content that fails its check, 2 for a data
// directory that could not be brought up to date.
int Usage(const std::string& problem) {
    std::fprintf(stderr, "puzzles: %s\n\n%s", problem.c_str(), Help().c_str());
    return 64;
}
}  // namespace

// Options are read in order and the first bad one ends the run, before anything on disk is
// touched. When an option is repeated, the later value replaces the earlier one.
int main(int argc, char** argv) {
    std::string game;  // empty: the picker
    std::optional<std::string> dataDir;
    engine::SdlAppRunner::Options options;
    std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the argument after the option and moves `i` onto it, so the loop does not read the
        // value as an option of its own. `a` still refers to the option, because `args` does not
        // change. At the end of the list it returns nullopt and leaves `i` alone.
        auto value = [&](const char* what) -> std::optional<std::string> {
            if (i + 1 >= args.size()) return std::nullopt;
            (void)what;
            return args[++i];
        };
        if (a == "--help" || a == "-h") {
            std::fputs(Help().c_str(), stdout);
            return 0;
        } else if (a == "--headless") {
            options.headless = true;
        } else if (a == "--game") {
            auto v = value("--game");
            if (!v) return Usage("--game needs a name");
            // An empty name is accepted here and means the picker, as if the option had not been
            // given.
            game = *v;
        } else if (a == "--script") {
            auto v = value("--script");
            if (!v) return Usage("--script needs a file");
            options.script = *v;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return Usage("--data-dir needs a directory");
            // An empty value would quietly fall back to the player's real data directory.
            if (v->empty()) return Usage("--data-dir needs a directory, not an empty text");
            dataDir = *v;
        } else if (a == "--frames") {
            auto v = value("--frames");
            if (!v) return Usage("--frames needs a number of frames");
            // Plain decimal digits only: no sign, no spaces, no hexadecimal.
            constexpr long long kMaxFrames = 1000000000;  // about six months at 60 frames a second
            const bool digits = !v->empty() && v->find_first_not_of("0123456789") == std::string::npos;
            if (!digits) return Usage("--frames needs a plain number of frames (1 to " + std::to_string(kMaxFrames) + "), not \"" + *v + "\"");
            // Leading zeros go first, so that the length test below counts only digits that
            // matter: "00000000060" becomes "60". For "000" the search finds nothing, min turns
            // npos into the size, and the result is empty, which is refused as zero.
            const std::string trimmed = v->substr(std::min(v->find_first_not_of('0'), v->size()));
            // The length is tested before the conversion: ten digits reach at most 9999999999,
            // which fits a long long, so std::stoll cannot overflow. The comparison then refuses
            // the ten-digit values above kMaxFrames.
            if (trimmed.empty() || trimmed.size() > 10 || std::stoll(trimmed) > kMaxFrames)
                return Usage("--frames " + *v + " is out of range (1 to " + std::to_string(kMaxFrames) + ")");
            options.maxFrames = std::stoll(trimmed);
        } else if (a == "--renderer") {
            auto v = value("--renderer");
            if (v && *v == "surface")
                options.renderer = engine::SdlAppRunner::Options::Renderer::Surface;
            else if (v && *v == "gl")
                options.renderer = engine::SdlAppRunner::Options::Renderer::Gl;
            else
                return Usage("--renderer needs surface or gl");
        } else if (a == "--size") {
            auto v = value("--size");
            if (!v) return Usage("--size needs WIDTHxHEIGHT");
            // Splits at the first 'x': "768x1024" gives 768 and 1024. Without an 'x' both halves
            // become nullopt and end in the same message as a bad number.
            const auto x = v->find('x');
            const auto w = x == std::string::npos ? std::nullopt : engine::TextNumber::Integer(std::string_view(*v).substr(0, x));
            const auto h = x == std::string::npos ? std::nullopt : engine::TextNumber::Integer(std::string_view(*v).substr(x + 1));
            constexpr int kMaxSide = 8192;
            // The tests for a missing number must stay in front, since the comparisons read the
            // values. Width and height are stored only once both have passed.
            if (!w || !h || *w < 1 || *h < 1 || *w > kMaxSide || *h > kMaxSide)
                return Usage("--size needs WIDTHxHEIGHT in pixels (1 to " + std::to_string(kMaxSide) + " each), not \"" + *v + "\"");
            options.width = *w;
            options.height = *h;
        } else {
            return Usage("unknown option " + a);
        }
    }

    std::string error;
    if (!game.empty()) {
        // An unknown or unbuilt game is a mistake on the command line and gets the help text;
        // broken content gets only its own message.
        const GameModule* module = GameCatalog::Startable(game, error);
        if (!module) return Usage(error);
        // Checked before any window opens; a game the picker starts is checked as it starts.
        if (!GameCatalog::CheckContent(*module, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
    }
    // Without --data-dir, Resolve receives nullopt rather than an empty text and picks the
    // default. The steps below work on this resolved path.
    options.dataDir = engine::DataDir::Resolve(dataDir);
    options.game = game;
    for (const GameModule& each : GameCatalog::Games()) options.games.push_back(each.name);
    // Earlier builds kept Heistgrid's progress straight in the data directory: it moves into its folder.
    if (!engine::LegacyLayout::MoveInto(options.dataDir, engine::DataDir::ForGame(options.dataDir, "heistgrid"), error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    const std::filesystem::path root = options.dataDir;
    // The picker's choice starts that game, and its quit comes back to the picker; a game given with
    // --game is an application of its own, whose quit ends the program.
    auto next = [picker = game.empty()](const std::string& ended, const std::string& asked) -> std::optional<std::string> {
        // A request to start a game comes first, whatever has just ended. From the picker, a tap
        // on heistgrid arrives as ended "" and asked "heistgrid"; quitting that game arrives as
        // ended "heistgrid" and asked "", and goes on to the next line.
        if (!asked.empty()) return asked;
        // The empty string is a real answer, the name ConfigFor takes for the picker, and differs
        // from nullopt, which ends the program. Quitting the picker itself leaves both names empty
        // and so falls through to nullopt.
        if (picker && !ended.empty()) return std::string();
        return std::nullopt;
    };
    // The configuration is made anew for each name the runner asks for, so the picker's progress
    // lines are read again on every return to it. `root` is captured by value, so the callback has
    // its own copy of the path.
    return engine::SdlAppRunner::Run(
        [root](const std::string& name, std::string& why) { return GameCatalog::ConfigFor(name, root, why); }, next, options);
}
