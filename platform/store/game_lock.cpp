/*
 * Guards a game's folder with an flock on a file inside it. Take opens or creates the file, checks
 * that it is a regular one and locks it exclusively; the returned object owns the descriptor, and
 * the lock lasts until its destructor closes it. HeldElsewhere only probes, and leaves neither a
 * lock nor a new file behind.
 */
#include "platform/store/game_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace engine {

std::unique_ptr<GameLock> GameLock::Take(const std::filesystem::path& folder, bool& heldElsewhere, std::string& error) {
    heldElsewhere = false;
    const std::filesystem::path file = folder / kFileName;
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = file.string() + ": cannot create its folder: " + ec.message();
        return nullptr;
    }
    // Never follows a link, never blocks on a pipe, and is never handed to a started program.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = file.string() + ": cannot be opened: " + std::strerror(errno);
        return nullptr;
    }
    struct stat st{};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        error = file.string() + ": is not a regular file";
        return nullptr;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may itself change errno.
        const int why = errno;
        ::close(fd);
        heldElsewhere = why == EWOULDBLOCK;
        error = file.string() + ": " + (heldElsewhere ? std::string("is held by another copy of the game") : "cannot be locked: " + std::string(std::strerror(why)));
        return nullptr;
    }
    return std::unique_ptr<GameLock>(new GameLock(fd));
}

bool GameLock::HeldElsewhere(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st{};
    bool held = false;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        // A shared lock conflicts with the exclusive one from Take but not with another probe.
        // Only EWOULDBLOCK counts as held; other failures answer false.
        held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        if (!held) ::flock(fd, LOCK_UN);
    }
    ::close(fd);
    return held;
}

// Closing the descriptor gives up the lock; the file stays in the folder, and the next Take opens
// it again.
GameLock::~GameLock() { ::close(fd_); }

}  // namespace engine
