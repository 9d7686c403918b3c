#include "platform/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {
namespace {

std::string KindOf(mode_t mode) {
    if (S_ISREG(mode)) return {};
    const char* kind = S_ISDIR(mode)    ? "a folder"
                       : S_ISFIFO(mode) ? "a named pipe"
                       : S_ISSOCK(mode) ? "a socket"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                                                         : "not a regular file";
    return std::string("it is ") + kind + ", not a file";
}

// Opened without blocking (a pipe with no writer, or no reader, would wait for one forever), then
// checked through the descriptor and put back to blocking reads and writes.
int Open(const std::filesystem::path& file, int flags, std::string& reason) {
    int fd;
    do {
        fd = ::open(file.c_str(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        const int error = errno;
        // A folder opened for writing, or a pipe with no reader, fails with a reason that does not say so.
        reason = RegularFile::NotAFile(file);
        if (reason.empty()) reason = std::strerror(error);
        return -1;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    if (!S_ISREG(st.st_mode)) {
        reason = KindOf(st.st_mode);
        ::close(fd);
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status != -1) ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK);
    return fd;
}

}  // namespace

int RegularFile::OpenForReading(const std::filesystem::path& file, std::string& reason) {
    return Open(file, O_RDONLY, reason);
}

int RegularFile::OpenForAppending(const std::filesystem::path& file, std::string& reason) {
    return Open(file, O_RDWR | O_APPEND | O_CREAT, reason);
}

int RegularFile::OpenForWriting(const std::filesystem::path& file, std::string& reason) {
    return Open(file, O_WRONLY | O_CREAT | O_TRUNC, reason);
}

std::optional<std::string> RegularFile::Read(const std::filesystem::path& file, std::size_t maxBytes, std::string& reason) {
    const int fd = OpenForReading(file, reason);
    if (fd < 0) return std::nullopt;
    struct stat st{};
    std::string bytes;
    bool ok = ::fstat(fd, &st) == 0;
    if (!ok) reason = std::strerror(errno);
    // The size is where reading starts; a file that grows meanwhile is read to its end, up to the limit.
    if (ok && static_cast<unsigned long long>(st.st_size) > maxBytes) {
        reason = "it holds more than " + std::to_string(maxBytes) + " bytes";
        ok = false;
    }
    if (ok) bytes.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t got = 0;
    while (ok) {
        if (got == bytes.size()) {
            if (bytes.size() > maxBytes) {
                reason = "it holds more than " + std::to_string(maxBytes) + " bytes";
                ok = false;
                break;
            }
            bytes.resize(std::min(maxBytes + 1, bytes.size() * 2));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::strerror(errno);
            ok = false;
        } else if (n == 0) {
            break;
        } else {
            got += static_cast<std::size_t>(n);
        }
    }
    ::close(fd);
    if (!ok) return std::nullopt;
    bytes.resize(got);
    return bytes;
}

std::string RegularFile::NotAFile(const std::filesystem::path& file) {
    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) return {};
    return KindOf(st.st_mode);
}

}  // namespace engine
