#pragma once
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/store/store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The store kept in one SQLite database file. Every Set* is committed to the file before it returns.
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
    // The database file and the log and shared-memory files SQLite keeps beside it.
    std::vector<std::filesystem::path> Files() const override;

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

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    // Read cache, kept equal to what the file holds: loaded whole at open (progress is small), updated
    // only by committed writes. Should loading fail, it fills key by key from reads instead.
    mutable std::unordered_map<std::string, Cached> cache_;
    bool complete_ = false;  // cache_ holds every key in the file, so a miss means absent
};

}  // namespace engine
