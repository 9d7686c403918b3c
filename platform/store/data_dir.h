#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Where the application keeps its data (the progress store among it).
class DataDir {
public:
    // The store's file name inside the data directory.
    static constexpr const char* kStoreFileName = "progress.db";
    // The player's settings, which belong to the application: in the data directory itself.
    static constexpr const char* kSettingsFileName = "settings.db";
    // The analytics log's file name inside a game's folder.
    static constexpr const char* kAnalyticsFileName = "analytics.jsonl";

    // In order: the --data-dir value when given; PUZZLES_DATA_DIR when set and not empty;
    // $XDG_DATA_HOME/puzzles when XDG_DATA_HOME is an absolute path; $HOME/.local/share/puzzles.
    // The directory is created when absent. A directory that cannot be created is not logged here:
    // whoever opens a file in it reports the problem with the file's name, so it is said once.
    static std::filesystem::path Resolve(const std::optional<std::string>& commandLineDir);
    // A game's own folder inside the data directory: its store, analytics log and screenshots. Games
    // share key names with other meanings, so no two games ever share a folder.
    static std::filesystem::path ForGame(const std::filesystem::path& dataDir, const std::string& game) { return dataDir / game; }
    // A store's file and those the store keeps beside it (its log, shared memory and journal): what
    // nothing else may write over.
    static std::vector<std::filesystem::path> StoreFiles(const std::filesystem::path& store) {
        const std::string s = store.string();
        return {store, s + "-wal", s + "-shm", s + "-journal"};
    }
};

}  // namespace engine
