#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <set>
#include <unordered_map>
#include <variant>

#include "platform/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store kept in one SQLite database file. Every Set* is committed to the file before it returns;
// one that cannot be (a full disk) keeps its value in memory and is written again with every later Set*.
// Not thread-safe, and it keeps the file's contents in memory: one store object per file and process.
class SqliteStore : public Store {
public:
    // What a returned write survives. Full: a kill of the process and a power loss or OS crash.
    // Normal: a kill of the process only (the committed log sits in the OS page cache); a power
    // loss may drop the last writes (the file itself stays sound). The game uses Normal: a killed or
    // crashed game loses nothing that returned, and a write costs a tenth of Full's on a phone's flash.
    enum class Sync { Full, Normal };

    // Opens the database file, creating it (and its parent directory) when absent. On failure returns
    // null and sets `error` to one line naming the file and the problem; a file that is not a store is
    // never written to, truncated or deleted.
    static std::unique_ptr<SqliteStore> Open(const std::filesystem::path& file, std::string& error,
                                             Sync sync = Sync::Normal);

    // The version of the table layout this build writes (kept in PRAGMA user_version).
    static constexpr int kSchemaVersion = 1;

    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    int GetInt(const std::string& key, int defaultValue) const override;
    void SetInt(const std::string& key, int value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;

    const std::filesystem::path& File() const { return file_; }
    // The database file and the log, shared-memory and rollback journal files SQLite keeps beside it.
    std::vector<std::filesystem::path> Files() const override;
    std::optional<SaveFailure> TakeSaveFailure() override;
    // Keys whose values are read from memory because they could not be written yet.
    const std::set<std::string>& Unsaved() const { return unsaved_; }
    // Holds `lock` (the game's lock in its folder) for as long as the store is open.
    void Hold(std::shared_ptr<void> lock) { lock_ = std::move(lock); }

private:
    // A key holding a value of a kind this build does not write (edited by hand, or a later build).
    struct Foreign {};
    using Cached = std::variant<std::monostate, std::int64_t, std::string, Foreign>;  // monostate: absent

    SqliteStore(std::filesystem::path file, sqlite3* db);
    bool Prepare(std::string& error);
    void LoadAll();
    static Cached ColumnValue(sqlite3_stmt* stmt, int column);
    bool Fetch(const std::string& key, Cached& value, std::string& problem) const;
    const Cached& Lookup(const std::string& key) const;
    void Write(const std::string& key, const Cached& value);
    // One upsert; the error text, empty when it was written (`cause` set to why, in the player's terms).
    std::string Upsert(const std::string& key, const Cached& value, std::string& cause);

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    // Read cache: loaded whole at open (progress is small) and holding every value written since, so
    // it equals the file apart from the keys in unsaved_. Should loading fail, it fills key by key from
    // reads instead.
    mutable std::unordered_map<std::string, Cached> cache_;
    bool complete_ = false;  // cache_ holds every key in the file, so a miss means absent
    // Keys whose value in cache_ is newer than the file's: written again with every later write.
    std::set<std::string> unsaved_;
    std::optional<SaveFailure> failure_;  // the first failed save, until it is taken
    bool failureTaken_ = false;
    std::shared_ptr<void> lock_;
};

}  // namespace engine
