// tileshift_pictures: draws the twelve Tileshift pictures as SVG.
//
//   tileshift_pictures write DIR    writes DIR/<key>.svg for every level's picture
//   tileshift_pictures check DIR    exit 1, naming the files, when DIR's pictures differ from the drawings
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "scene_book.h"

namespace {

// The exit code 64 keeps a wrong command line apart from a failed run, which gives 1.
int Usage() {
    std::fprintf(stderr, "usage: tileshift_pictures write DIR | check DIR\n");
    return 64;
}

// Binary mode keeps line endings as they are, so the comparison is byte for byte. A file that
// cannot be opened reads as empty text, which check then reports as different, because empty
// drawings are skipped before the comparison.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Both commands walk the same list of pictures and count failures instead of stopping, so one run
// names every picture that has a problem.
int main(int argc, char** argv) {
    if (argc != 3) return Usage();
    const std::string command = argv[1];
    const std::filesystem::path dir = argv[2];
    // The command is checked before anything touches the disk, so a mistyped one creates no
    // folder.
    if (command != "write" && command != "check") return Usage();
    int failures = 0;
    // Only write makes the folder; check leaves the disk unchanged.
    if (command == "write") {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "%s: cannot make the folder: %s\n", dir.string().c_str(), ec.message().c_str());
            return 1;
        }
    }
    for (const auto& picture : pictures::SceneBook::All()) {
        const auto file = dir / (picture.key + ".svg");
        // An empty drawing counts as a failure in both modes, and no file is written or compared
        // for it.
        if (picture.svg.empty()) {
            std::fprintf(stderr, "%s: no drawing for this picture key\n", picture.key.c_str());
            ++failures;
            continue;
        }
        if (command == "write") {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out << picture.svg;
            if (!out) {
                std::fprintf(stderr, "%s: cannot be written\n", file.string().c_str());
                ++failures;
            }
            continue;
        }
        // Testing for existence first lets a missing file be reported as missing rather than as
        // different.
        if (!std::filesystem::exists(file)) {
            std::fprintf(stderr, "%s: missing\n", file.string().c_str());
            ++failures;
        } else if (Read(file) != picture.svg) {
            std::fprintf(stderr, "%s: differs from its drawing (run: tileshift_pictures write %s)\n", file.string().c_str(),
                         dir.string().c_str());
            ++failures;
        }
    }
    // The summary appears only when nothing failed, so its count covers the whole list.
    if (failures == 0) std::printf("%s: %zu pictures %s\n", dir.string().c_str(), pictures::SceneBook::All().size(),
                                   command == "write" ? "written" : "match their drawings");
    return failures == 0 ? 0 : 1;
}
