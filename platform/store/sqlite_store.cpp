#include "platform/store/sqlite_store.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/store/data_dir.h"

namespace engine {
namespace {

constexpr char kHeaderMagic[] = "SQLite format 3";  // 16 bytes with its terminating zero
constexpr std::size_t kHeaderSize = 100;

// Reads the header with plain file reads, so a file that is plainly foreign is refused before SQLite
// (which opens lazily) gets a handle on it. Returns an empty text when the file may be opened.
std::string CheckHeader(const std::filesystem::path& file) {
    std::error_code ec;
    auto status = std::filesystem::status(file, ec);
    if (std::filesystem::is_directory(status)) return "is a directory, not a store file";
    if (!std::filesystem::is_regular_file(status)) return "is not a regular file";
    auto size = std::filesystem::file_size(file, ec);
    if (ec) return "cannot be read: " + ec.message();
    if (size == 0) return {};  // an empty file is an empty database: safe to set up
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::string("cannot be read: ") + std::strerror(errno);
    std::array<char, kHeaderSize> header{};
    in.read(header.data(), header.size());
    if (static_cast<std::size_t>(in.gcount()) < kHeaderSize || std::memcmp(header.data(), kHeaderMagic, sizeof kHeaderMagic) != 0)
        return "is not a store database (its header is not an SQLite header)";
    return {};
}

// Runs one statement that returns at most one row and hands its first column to `onRow`.
template <typename OnRow>
bool QueryOne(sqlite3* db, const char* sql, std::string& error, OnRow onRow) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    int rc = sqlite3_step(stmt);
    if (rc == SQLITE_ROW) onRow(stmt);
    bool ok = rc == SQLITE_ROW || rc == SQLITE_DONE;
    if (!ok) error = sqlite3_errmsg(db);
    sqlite3_finalize(stmt);
    return ok;
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

std::string ColumnText(sqlite3_stmt* stmt, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(stmt, column))) : std::string();
}

// What the operating system said under a failed step, in the player's terms; empty when it says nothing useful.
std::string Cause(sqlite3* db) {
    const int code = db ? sqlite3_errcode(db) : SQLITE_OK;
    const int sys = db ? sqlite3_system_errno(db) : 0;
    if (code == SQLITE_FULL || sys == ENOSPC || sys == EDQUOT || sys == EFBIG)
        return "there is no room to write (the disk is full or a file size limit is reached)";
    if (code == SQLITE_READONLY || sys == EACCES || sys == EPERM || sys == EROFS) return "it cannot be written here";
    if ((code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED) return "another program holds it locked";
    // A write the system refused without saying why (the error number is gone by then): under a file
    // size limit too.
    if (code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_TRUNCATE || code == SQLITE_IOERR_FSYNC)
        return "the disk did not take the write (it may be full, or a file size limit is reached)";
    return {};
}

// "is damaged ..." only when the file is at fault; a full disk or a locked folder says so instead.
std::string Problem(sqlite3* db, const std::string& asDamage) {
    std::string cause = Cause(db);
    return cause.empty() ? asDamage : "cannot be opened: " + cause;
}

// Reads the file's schema before anything is written to it. `fresh` is set for a database without any table.
bool Validate(sqlite3* db, std::string& error, bool& fresh) {
    std::string check;
    if (!QueryOne(db, "PRAGMA quick_check(1)", error, [&](sqlite3_stmt* s) { check = ColumnText(s, 0); })) {
        error = Problem(db, "is damaged or is not a store database (" + error + ")");
        return false;
    }
    if (check != "ok") {
        error = "is damaged (" + check + ")";
        return false;
    }
    int version = 0, objects = 0, tables = 0;
    std::string sqlError;
    bool ok = QueryOne(db, "PRAGMA user_version", sqlError, [&](sqlite3_stmt* s) { version = sqlite3_column_int(s, 0); }) &&
              QueryOne(db, "SELECT count(*), count(CASE WHEN type = 'table' AND name = 'entries' THEN 1 END) FROM sqlite_schema",
                       sqlError, [&](sqlite3_stmt* s) {
                           objects = sqlite3_column_int(s, 0);
                           tables = sqlite3_column_int(s, 1);
                       });
    if (!ok) {
        error = Problem(db, "cannot read its schema (" + sqlError + ")");
        return false;
    }
    fresh = objects == 0 && version == 0;
    if (fresh) return true;
    if (version > SqliteStore::kSchemaVersion) {
        error = "was written by a newer build (store version " + std::to_string(version) + ", this build reads up to " +
                std::to_string(SqliteStore::kSchemaVersion) + ")";
        return false;
    }
    if (version < 1 || tables != 1) {
        error = "is an SQLite database of another kind (it has no progress table)";
        return false;
    }
    std::string columns;
    if (!QueryOne(db, "SELECT group_concat(name, ',') FROM (SELECT name FROM pragma_table_info('entries') ORDER BY cid)", sqlError,
                  [&](sqlite3_stmt* s) { columns = ColumnText(s, 0); }) ||
        columns != "key,value") {
        error = "is an SQLite database of another kind (its progress table has the columns " + columns + ")";
        return false;
    }
    return true;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::filesystem::path& file, std::string& error, Sync sync) {
    const std::string name = file.string();
    auto fail = [&](const std::string& problem) {
        error = name + ": " + problem;
        return nullptr;
    };
    error.clear();
    std::error_code ec;
    bool exists = std::filesystem::exists(std::filesystem::symlink_status(file, ec)) ||
                  std::filesystem::exists(std::filesystem::status(file, ec));
    if (exists) {
        if (std::string problem = CheckHeader(file); !problem.empty()) return fail(problem);
    }
    // A log, shared-memory or journal file that is not a file would fail every save after a good start.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::filesystem::path side = name + suffix;
        const auto status = std::filesystem::symlink_status(side, ec);
        if (!std::filesystem::exists(status) || std::filesystem::is_regular_file(std::filesystem::status(side, ec))) continue;
        return fail(std::string("cannot be used: ") + side.string() + (std::filesystem::is_directory(status) ? " is a folder" : " is not a regular file") +
                    " where the store keeps its " + (suffix[1] == 'w' ? "log" : suffix[1] == 's' ? "shared memory" : "journal"));
    }
    if (!exists && file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) return fail("cannot create its directory " + file.parent_path().string() + ": " + ec.message());
    }
    // The log beside the database is made at every start: a folder that takes no new file cannot hold a store.
    const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (::access(folder.c_str(), W_OK) != 0)
        return fail("cannot be used: its folder " + folder.string() + " is not writable (" + std::strerror(errno) + ")");
    if (exists && ::access(name.c_str(), W_OK) != 0) return fail("is read-only: progress could not be saved");

    // SQLite makes its log and shared-memory files beside the database. A refused file must be left
    // as it was, so those are removed again if this call made them; ones already there may hold
    // the last writes of a killed run and are kept.
    std::vector<std::filesystem::path> madeHere;
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path side = name + suffix;
        if (!std::filesystem::exists(std::filesystem::symlink_status(side, ec))) madeHere.push_back(side);
    }
    if (!exists) madeHere.push_back(file);  // a store that is never set up leaves no empty file behind
    auto refuse = [&](sqlite3* db, const std::string& problem) {
        sqlite3_close_v2(db);
        for (const auto& side : madeHere) std::filesystem::remove(side, ec);
        return fail(problem);
    };

    // SQLite gives every connection a page cache of 20 pages up front, written through at once (about
    // 170 KB a connection); a store here is a few pages, taken as they are read. Set before SQLite
    // starts, once; where it has already started (another part opened a database) it keeps its own.
    static const bool pagesAsRead = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0) == SQLITE_OK;
    (void)pagesAsRead;
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (exists ? 0 : SQLITE_OPEN_CREATE);
    if (sqlite3_open_v2(name.c_str(), &db, flags, nullptr) != SQLITE_OK) {
        std::string problem = Problem(db, std::string("cannot be opened (") + (db ? sqlite3_errmsg(db) : "out of memory") + ")");
        return refuse(db, problem);
    }
    // Until the file has passed the checks, closing must not copy a leftover log into it.
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, 2000);

    if (sqlite3_db_readonly(db, "main") == 1) return refuse(db, "is read-only: progress could not be saved");
    bool fresh = false;
    std::string problem;
    if (!Validate(db, problem, fresh)) return refuse(db, problem);
    // Saving needs the write lock: a store another program holds locked would fail every save.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string busy = Problem(db, std::string("cannot be written (") + sqlite3_errmsg(db) + ")");
        return refuse(db, busy);
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    std::unique_ptr<SqliteStore> store(new SqliteStore(file, db));
    // From here the store owns the handle; a failure closes it and removes what this call made.
    auto abandon = [&](const std::string& problem) {
        const std::string said = Problem(db, problem);
        store.reset();
        for (const auto& side : madeHere) std::filesystem::remove(side, ec);
        return fail(said);
    };

    // WAL: a commit is one append to the log, and a kill mid-write leaves the last commit intact.
    // synchronous=FULL syncs the log on every commit, so a returned write survives a power loss too;
    // NORMAL syncs only at checkpoints, which still survives a process kill (the log is in the page cache).
    std::string mode;
    if (!QueryOne(db, "PRAGMA journal_mode=WAL", problem, [&](sqlite3_stmt* s) { mode = ColumnText(s, 0); }))
        return abandon("cannot set its journal mode (" + problem + ")");
    if (mode != "wal") Log::Debug(name + ": stays in journal mode " + mode + " (write-ahead log unavailable)");
    if (!Exec(db, sync == Sync::Full ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=NORMAL", problem))
        return abandon("cannot set its sync mode (" + problem + ")");
    if (fresh &&
        !Exec(db,
              "BEGIN IMMEDIATE;"
              "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID;"
              "PRAGMA user_version=1;"
              "COMMIT;",
              problem)) {
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return abandon("cannot set up the progress table (" + problem + ")");
    }
    if (!store->Prepare(problem)) return abandon("cannot prepare its statements (" + problem + ")");
    store->LoadAll();
    return store;
}

std::vector<std::filesystem::path> SqliteStore::Files() const {
    return DataDir::StoreFiles(file_);
}

SqliteStore::SqliteStore(std::filesystem::path file, sqlite3* db) : file_(std::move(file)), db_(db) {}

SqliteStore::~SqliteStore() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_close_v2(db_);
}

bool SqliteStore::Prepare(std::string& error) {
    // The value column has no declared type, so an integer stays an integer and a text stays a text,
    // even a text made of digits.
    const char* select = "SELECT value FROM entries WHERE key = ?1";
    const char* upsert = "INSERT INTO entries (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value";
    if (sqlite3_prepare_v3(db_, select, -1, SQLITE_PREPARE_PERSISTENT, &select_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, upsert, -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        return false;
    }
    return true;
}

SqliteStore::Cached SqliteStore::ColumnValue(sqlite3_stmt* stmt, int column) {
    switch (sqlite3_column_type(stmt, column)) {
        case SQLITE_INTEGER: return static_cast<std::int64_t>(sqlite3_column_int64(stmt, column));
        case SQLITE_TEXT: return ColumnText(stmt, column);
        default: return Foreign{};
    }
}

// A read that has to go to the file costs a few microseconds (locks on the log index), a map lookup
// a few dozen nanoseconds; the games read their progress every frame a menu is shown.
void SqliteStore::LoadAll() {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT key, value FROM entries", -1, &stmt, nullptr) != SQLITE_OK) return;
    int rc;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) cache_.insert_or_assign(ColumnText(stmt, 0), ColumnValue(stmt, 1));
    sqlite3_finalize(stmt);
    complete_ = rc == SQLITE_DONE;
    if (!complete_) cache_.clear();
}

bool SqliteStore::Fetch(const std::string& key, Cached& value, std::string& problem) const {
    sqlite3_bind_text(select_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int rc = sqlite3_step(select_);
    value = rc == SQLITE_ROW ? ColumnValue(select_, 0) : Cached();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) problem = sqlite3_errmsg(db_);
    sqlite3_reset(select_);
    sqlite3_clear_bindings(select_);
    return rc == SQLITE_ROW || rc == SQLITE_DONE;
}

const SqliteStore::Cached& SqliteStore::Lookup(const std::string& key) const {
    static const Cached kAbsent;
    if (auto it = cache_.find(key); it != cache_.end()) return it->second;
    if (complete_) return kAbsent;
    Cached value;
    std::string problem;
    if (!Fetch(key, value, problem)) {
        // Not cached: the next read tries the file again.
        Log::Error(file_.string() + ": cannot read '" + key + "' (" + problem + ")");
        return kAbsent;
    }
    return cache_.insert_or_assign(key, std::move(value)).first->second;
}

std::string SqliteStore::Upsert(const std::string& key, const Cached& value, std::string& cause) {
    sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* i = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(upsert_, 2, *i);
    } else {
        const auto& text = std::get<std::string>(value);
        sqlite3_bind_text64(upsert_, 2, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8);
    }
    int rc = sqlite3_step(upsert_);
    std::string problem = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    if (!problem.empty()) cause = Cause(db_);  // before the reset clears what the system said
    sqlite3_reset(upsert_);
    sqlite3_clear_bindings(upsert_);
    return problem;
}

void SqliteStore::Write(const std::string& key, const Cached& value) {
    // The value is what the game reads from now on, saved or not: progress shown is never taken back.
    cache_.insert_or_assign(key, value);
    unsaved_.insert(key);
    // One transaction for this value and every one still unsaved; autocommit when it is the only one.
    const bool batch = unsaved_.size() > 1;
    std::string problem, cause;
    std::string failedKey = key;
    auto exec = [&](const char* sql) {
        if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        problem = sqlite3_errmsg(db_);
        cause = Cause(db_);
        return false;
    };
    if (problem.empty() && batch) exec("BEGIN IMMEDIATE");
    if (problem.empty()) {
        for (const std::string& each : unsaved_) {
            problem = Upsert(each, cache_.at(each), cause);
            if (!problem.empty()) {
                failedKey = each;
                break;
            }
        }
    }
    if (batch && problem.empty()) exec("COMMIT");
    if (problem.empty()) {
        unsaved_.clear();
        return;
    }
    if (batch && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    const std::string line = file_.string() + ": cannot save '" + failedKey + "' (" + problem + ")";
    Log::Error(line);
    if (!failure_ && !failureTaken_) failure_ = SaveFailure{cause.empty() ? line : line + ": " + cause, cause.empty() ? problem : cause};
}

std::optional<Store::SaveFailure> SqliteStore::TakeSaveFailure() {
    if (failure_) failureTaken_ = true;
    return std::exchange(failure_, std::nullopt);
}

int SqliteStore::GetInt(const std::string& key, int defaultValue) const {
    const auto* v = std::get_if<std::int64_t>(&Lookup(key));
    if (v == nullptr || *v < std::numeric_limits<int>::min() || *v > std::numeric_limits<int>::max()) return defaultValue;
    return static_cast<int>(*v);
}

void SqliteStore::SetInt(const std::string& key, int value) { Write(key, Cached(std::int64_t{value})); }

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto* v = std::get_if<std::string>(&Lookup(key));
    return v ? *v : defaultValue;
}

void SqliteStore::SetString(const std::string& key, const std::string& value) { Write(key, Cached(value)); }

bool SqliteStore::HasKey(const std::string& key) const { return !std::holds_alternative<std::monostate>(Lookup(key)); }

}  // namespace engine
