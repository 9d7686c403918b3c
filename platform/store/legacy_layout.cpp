#include "platform/store/legacy_layout.h"

#include <system_error>
#include <vector>

#include "platform/store/data_dir.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

bool Exists(const fs::path& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

bool IsScreenshot(const std::string& name) {
    const std::string prefix = "Screenshot_", suffix = ".png";
    if (name.size() <= prefix.size() + suffix.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) return false;
    for (std::size_t i = prefix.size(); i < name.size() - suffix.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    return true;
}
}  // namespace

bool LegacyLayout::MoveInto(const fs::path& dataDir, const fs::path& gameDir, std::string& error, const StepHook& afterStep) {
    const fs::path oldStore = dataDir / DataDir::kStoreFileName;
    if (!Exists(oldStore)) return true;  // nothing old, or the move was finished
    const fs::path newStore = gameDir / DataDir::kStoreFileName;
    if (Exists(newStore)) {
        error = "both " + oldStore.string() + " and " + newStore.string() +
                " exist: the old store is left where it is; move it by hand to keep its progress";
        return false;
    }
    std::error_code ec;
    fs::create_directories(gameDir, ec);
    if (ec) {
        error = gameDir.string() + ": cannot create the game's folder: " + ec.message();
        return false;
    }

    // The store comes last: its presence in the old place marks the move as unfinished.
    std::vector<std::string> names;
    names.push_back(DataDir::kAnalyticsFileName);
    for (const auto& entry : fs::directory_iterator(dataDir, ec))
        if (IsScreenshot(entry.path().filename().string())) names.push_back(entry.path().filename().string());
    const std::string store = DataDir::kStoreFileName;
    names.push_back(store + "-shm");
    names.push_back(store + "-wal");
    names.push_back(store);

    for (const std::string& name : names) {
        const fs::path from = dataDir / name, to = gameDir / name;
        if (!Exists(from)) continue;
        if (Exists(to)) {
            if (name == store + "-shm") {
                // The shared-memory index is rebuilt from the log; a stale one is dropped.
                fs::remove(from, ec);
                continue;
            }
            if (name == store + "-wal") {
                error = "both " + from.string() + " and " + to.string() + " exist: the move of the old store stops here";
                return false;
            }
            continue;  // a newer file of the same name stays; the old one is left in place, not lost
        }
        fs::rename(from, to, ec);
        if (ec) {
            error = from.string() + ": cannot move it to " + to.string() + ": " + ec.message();
            return false;
        }
        if (afterStep) afterStep(to);
    }
    return true;
}

}  // namespace engine
