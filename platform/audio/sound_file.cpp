/*
 * Opens a content file, lets WavHeader check it through positioned reads, and keeps the descriptor
 * together with the format found. Read then turns an offset among the samples into one in the
 * file. Open closes the descriptor itself when a check fails; after success the SoundFile owns it
 * until destruction.
 */
#include "platform/audio/sound_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/core/content.h"
#include "platform/core/regular_file.h"

namespace engine {
namespace {
bool ReadAt(int fd, std::uint64_t offset, void* out, std::size_t size) {
    auto* to = static_cast<unsigned char*>(out);
    while (size > 0) {
        const ssize_t n = ::pread(fd, to, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR) continue;
        // Zero means the file ended early. `out` may already be partly filled by then, since pread
        // can return fewer bytes than asked and the loop goes on from there.
        if (n <= 0) return false;
        to += n;
        offset += static_cast<std::uint64_t>(n);
        size -= static_cast<std::size_t>(n);
    }
    return true;
}
}  // namespace

std::unique_ptr<SoundFile> SoundFile::Open(const std::string& clip, std::string& problem) {
    const int fd = RegularFile::OpenForReading(Content::Path(clip), problem);
    if (fd < 0) return nullptr;
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        problem = std::strerror(errno);
        ::close(fd);
        return nullptr;
    }
    WavHeader::Format format;
    problem = WavHeader::Problem([fd](std::uint64_t offset, void* out, std::size_t size) { return ReadAt(fd, offset, out, size); },
                                 static_cast<std::uint64_t>(st.st_size), format);
    if (!problem.empty()) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<SoundFile>(new SoundFile(fd, format));
}

SoundFile::~SoundFile() { ::close(fd_); }

bool SoundFile::Read(std::uint64_t offset, void* out, std::size_t size) const {
    // Subtracting instead of adding avoids overflow: with 1000 data bytes and offset 900, a size
    // of 200 exceeds the 100 left.
    if (offset > format_.dataBytes || size > format_.dataBytes - offset) return false;
    return ReadAt(fd_, format_.dataOffset + offset, out, size);
}

}  // namespace engine
