#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes whole files the program makes on request (scene dumps, screenshots): either the complete
// bytes end up in the file, or the call fails with the reason and no partial file is left behind.
// Scripts make the missing folders of both alike (MakeFolders); the writers themselves make none.
class OutputFile {
public:
    // Makes the missing folders of `file`'s parent. A folder right under the root of the file system
    // is never made: a name like that is a slip, not a place for the program's files.
    static bool MakeFolders(const std::filesystem::path& file, std::string& error);

    // Writes `bytes` to `file`, a regular file or a new one: it is written beside it under a temporary
    // name and then renamed over it, so a failure keeps the old file whole. Anything else in its place
    // (a folder, a pipe, a device) is refused. Every write, the flush and the close are checked.
    // On failure `error` reads "FILE: cannot be written: REASON".
    static bool Write(const std::filesystem::path& file, std::string_view bytes, std::string& error);
};

}  // namespace engine
