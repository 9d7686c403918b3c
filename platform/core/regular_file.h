#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

// Opens files by name only when they are regular files. Anything else in a file's place is refused
// with the reason: a folder crashes the picture and sound libraries that are handed it, and a named
// pipe or a device blocks the program on the open or on the first read. The open never blocks, and
// the check is made on what was opened, so nothing can be swapped in between.
//
// Each call returns a descriptor (the caller closes it) or -1 with `reason` set: "it is a folder,
// not a file", "it is a named pipe, not a file", or the system's reason ("No such file or directory").
class RegularFile {
public:
    static int OpenForReading(const std::filesystem::path& file, std::string& reason);
    // Appends to the file, made (mode 0644) when missing; it can be read as well (what it ends with).
    static int OpenForAppending(const std::filesystem::path& file, std::string& reason);
    // Writes the file from the start: made when missing, emptied when not.
    static int OpenForWriting(const std::filesystem::path& file, std::string& reason);

    // The whole file when it holds at most `maxBytes`; otherwise nullopt and `reason` set.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::size_t maxBytes, std::string& reason);

    // Why `file` cannot be opened as a file ("it is a folder, not a file"); empty when it is a regular
    // file or is not there at all.
    static std::string NotAFile(const std::filesystem::path& file);
};

}  // namespace engine
