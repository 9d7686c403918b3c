/*
 * Creates missing folders and writes whole files, reporting failures as text. Write picks one of
 * two ways by the kind of the target: existing non-regular files are opened and written directly,
 * while others go through a temporary file that is synced, closed and renamed, in that order.
 * MakeFolders is a separate step, to be called before Write when the folder may be missing.
 */
#include "platform/core/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {
namespace {

// Writes all of `bytes` to `fd`; false with errno set on the first failed or empty write.
bool WriteAll(int fd, std::string_view bytes) {
    // write may take fewer bytes than offered: if 4 of 10 are taken, the next round offers the
    // other 6. An interrupted call is repeated, and empty input succeeds without a write.
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of zero bytes sets no errno, so one is supplied for the caller's message.
            if (n == 0) errno = ENOSPC;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string Failure(const std::filesystem::path& file, const std::string& reason) {
    return file.string() + ": cannot be written: " + reason;
}

}  // namespace

bool OutputFile::MakeFolders(const std::filesystem::path& file, std::string& error) {
    const std::filesystem::path parent = file.parent_path();
    if (parent.empty()) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(parent, ec)) return true;
    // The outermost missing folder: refused when it would sit right under the root.
    std::filesystem::path missing = parent;
    // Climbs until the parent exists: for /data/x/f with no /data it stops at /data, which is
    // refused. A relative path has no root and passes the test below.
    while (missing.has_parent_path() && missing.parent_path() != missing &&
           !std::filesystem::exists(missing.parent_path(), ec))
        missing = missing.parent_path();
    if (missing.has_root_path() && missing.parent_path() == missing.root_path()) {
        error = file.string() + ": its folder " + parent.string() +
                " does not exist, and no folder is made at the root of the file system";
        return false;
    }
    std::filesystem::create_directories(parent, ec);
    if (ec) {
        error = file.string() + ": cannot make its folder " + parent.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool OutputFile::Write(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    const bool inPlace = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    if (std::filesystem::is_directory(status)) {
        error = Failure(file, "it is a folder");
        return false;
    }
    if (inPlace) {
        // No O_CREAT or O_TRUNC: the target already exists and is not a regular file.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
        if (fd < 0) {
            error = Failure(file, std::strerror(errno));
            return false;
        }
        const bool ok = WriteAll(fd, bytes);
        // Saved because close may change errno before the message is built.
        const int writeErrno = errno;
        const bool closed = ::close(fd) == 0;
        if (!ok || !closed) {
            error = Failure(file, std::strerror(ok ? errno : writeErrno));
            return false;
        }
        return true;
    }

    // Staying in the same folder keeps the rename within one file system.
    std::filesystem::path temp = file;
    temp += ".part-" + std::to_string(::getpid());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = Failure(file, std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    int reason = errno;
    // Data on a full disk can fail only at the sync; a file that is renamed into place must be whole.
    if (ok && ::fsync(fd) != 0 && errno != EINVAL) ok = false, reason = errno;
    // The close runs after a failure too, but the first reason is the one kept.
    if (::close(fd) != 0 && ok) ok = false, reason = errno;
    if (ok && std::rename(temp.c_str(), file.c_str()) != 0) ok = false, reason = errno;
    if (!ok) {
        std::filesystem::remove(temp, ec);
        error = Failure(file, std::strerror(reason));
        return false;
    }
    return true;
}

}  // namespace engine
