#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <limits>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/Clock.h"
#include "platform/core/Log.h"

namespace Platform {
namespace {

struct DbCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Db = std::unique_ptr<sqlite3, DbCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

// SQLite's companions of a database file, which belong with it wherever it goes.
constexpr const char* CompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// An untyped value column keeps each entry's kind: SQLite stores an int as INTEGER and a
// text as TEXT and reports which on reading.
constexpr const char* Schema = "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

std::string Quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

// Resets a statement after use whatever happens, so it never holds a read lock.
class Use {
public:
    explicit Use(sqlite3_stmt* statement) : statement_(statement) {}
    ~Use() {
        sqlite3_reset(statement_);
        sqlite3_clear_bindings(statement_);
    }
    Use(const Use&) = delete;
    Use& operator=(const Use&) = delete;
    sqlite3_stmt* operator*() const { return statement_; }

private:
    sqlite3_stmt* statement_;
};

// An empty view may have no data pointer, which SQLite would bind as NULL, not as "".
int BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.empty() ? "" : text.data(), text.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8);
}

// Only what SQLite itself calls damaged is moved aside. A file that cannot be opened or read
// (no permission, a folder in its place) is the player's and is left exactly as it is.
bool MeansDamaged(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Why an existing store file cannot be used as it stands, or empty when it can; `readOnly`
// tells whether it can be read but not written.
std::string AccessProblem(const std::filesystem::path& file, bool& readOnly) {
    readOnly = false;
    struct stat st {};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return {};  // created on open
        return std::strerror(errno);
    }
    if (!S_ISREG(st.st_mode)) return S_ISDIR(st.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    readOnly = ::access(file.c_str(), W_OK) != 0;
    return {};
}

std::string TwoDigits(int value) { return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)}; }

std::string Stamp(DateTime now) {
    return TwoDigits(now.Year() / 100) + TwoDigits(now.Year() % 100) + TwoDigits(now.Month()) + TwoDigits(now.Day()) +
           "-" + TwoDigits(now.Hour()) + TwoDigits(now.Minute()) + TwoDigits(now.Second());
}

// Renames without ever replacing an existing file; EEXIST when `to` exists.
std::error_code MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return {};
    if (errno != EINVAL && errno != ENOSYS) return {errno, std::generic_category()};
    // The file system cannot rename atomically without replacing: check first instead.
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) return {EEXIST, std::generic_category()};
    std::filesystem::rename(from, to, ec);
    return ec;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, std::string_view suffix) {
    std::filesystem::path result = path;
    result += suffix;
    return result;
}

bool AnyExists(const std::filesystem::path& base) {
    std::error_code ec;
    if (std::filesystem::exists(std::filesystem::symlink_status(base, ec))) return true;
    for (const char* suffix : CompanionSuffixes)
        if (std::filesystem::exists(std::filesystem::symlink_status(WithSuffix(base, suffix), ec))) return true;
    return false;
}

// Moves the damaged file and its companions aside; returns the new name of the file.
std::filesystem::path MoveAside(const std::filesystem::path& file) {
    const std::string base = file.string() + ".corrupt-" + Stamp(Clock::Now());
    std::filesystem::path aside;
    for (int attempt = 1;; ++attempt) {
        aside = attempt == 1 ? std::filesystem::path(base) : std::filesystem::path(base + "-" + std::to_string(attempt));
        if (AnyExists(aside)) continue;
        const std::error_code ec = MoveWithoutReplacing(file, aside);
        if (!ec) break;
        if (ec.value() != EEXIST || attempt >= 1000)
            throw StoreError("The saved data file " + Quoted(file) + " is damaged and could not be moved aside to " +
                             Quoted(aside) + ": " + ec.message());
    }
    for (const char* suffix : CompanionSuffixes) {
        const std::filesystem::path from = WithSuffix(file, suffix);
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(from, ec))) continue;
        // A stale write-ahead log left beside a fresh file would be replayed into it.
        ec = MoveWithoutReplacing(from, WithSuffix(aside, suffix));
        if (ec)
            throw StoreError("The damaged saved data file " + Quoted(file) + " was moved to " + Quoted(aside) +
                             ", but " + Quoted(from) + " could not follow it: " + ec.message());
    }
    return aside;
}

}  // namespace

struct SqliteStore::Connection {
    Db db;
    Statement select;
    Statement upsert;
    Statement remove;
    Statement removeAll;
};

struct SqliteStore::OpenAttempt {
    std::unique_ptr<Connection> connection;
    bool damaged = false;  // worth moving aside: the file exists and is not a usable database
    std::string reason;
};

namespace {

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* statement = nullptr;
    rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    return Statement(statement);
}

// Runs a pragma or statement without parameters; the first column of its first row.
std::string RunSingle(sqlite3* db, const char* sql, int& rc) {
    Statement statement = Prepare(db, sql, rc);
    if (rc != SQLITE_OK) return {};
    std::string first;
    rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        if (const unsigned char* text = sqlite3_column_text(statement.get(), 0)) first = reinterpret_cast<const char*>(text);
        while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        }
    }
    if (rc == SQLITE_DONE) rc = SQLITE_OK;
    return first;
}

}  // namespace

SqliteStore::OpenAttempt SqliteStore::TryOpen(const std::filesystem::path& file) {
    OpenAttempt attempt;
    const auto fail = [&](int rc, sqlite3* db) {
        attempt.reason = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
        if (db && sqlite3_system_errno(db) != 0 && !MeansDamaged(rc))
            attempt.reason += std::string(" (") + std::strerror(sqlite3_system_errno(db)) + ")";
        std::error_code ec;
        attempt.damaged = MeansDamaged(rc) && std::filesystem::is_regular_file(file, ec);
        return std::move(attempt);
    };

    bool readOnly = false;
    attempt.reason = AccessProblem(file, readOnly);
    if (!attempt.reason.empty()) return attempt;

    sqlite3* raw = nullptr;
    const int flags = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    int rc = sqlite3_open_v2(file.c_str(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    Db db(raw);
    if (rc != SQLITE_OK) return fail(rc, db.get());
    sqlite3_extended_result_codes(db.get(), 1);
    // Closing a connection deletes the write-ahead log, even when the file turned out to be
    // damaged; the log may hold the latest saves, so it stays until the file has passed.
    int keepLog = 1;
    sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);
    // Another process (a second copy of the game) may hold the file for a moment.
    sqlite3_busy_timeout(db.get(), 5000);

    const std::string check = RunSingle(db.get(), "PRAGMA quick_check", rc);
    if (rc != SQLITE_OK) return fail(rc, db.get());
    if (check != "ok") {
        attempt.reason = "integrity check: " + check;
        attempt.damaged = true;
        return attempt;
    }
    readOnly = readOnly || sqlite3_db_readonly(db.get(), "main") == 1;
    if (readOnly) {
        // Said now, not at the first save the player makes.
        Log::Warning("The saved data file " + Quoted(file) +
                     " is read-only: saved data is read from it, but nothing can be saved until it is writable.");
    } else {
        const std::string mode = RunSingle(db.get(), "PRAGMA journal_mode=WAL", rc);
        if (rc != SQLITE_OK) return fail(rc, db.get());
        if (mode != "wal")
            Log::Warning("The saved data file " + Quoted(file) + " stays in journal mode '" + mode +
                         "'; writes are still synced, only slower.");
        RunSingle(db.get(), "PRAGMA synchronous=FULL", rc);
        if (rc != SQLITE_OK) return fail(rc, db.get());
        RunSingle(db.get(), Schema, rc);
        if (rc != SQLITE_OK) return fail(rc, db.get());
    }
    keepLog = 0;
    sqlite3_file_control(db.get(), "main", SQLITE_FCNTL_PERSIST_WAL, &keepLog);

    auto connection = std::make_unique<Connection>();
    connection->select = Prepare(db.get(), "SELECT value FROM entries WHERE key = ?1", rc);
    if (rc == SQLITE_OK)
        connection->upsert = Prepare(db.get(),
                                     "INSERT INTO entries (key, value) VALUES (?1, ?2) "
                                     "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                     rc);
    if (rc == SQLITE_OK) connection->remove = Prepare(db.get(), "DELETE FROM entries WHERE key = ?1", rc);
    if (rc == SQLITE_OK) connection->removeAll = Prepare(db.get(), "DELETE FROM entries", rc);
    if (rc != SQLITE_OK) return fail(rc, db.get());
    connection->db = std::move(db);
    attempt.connection = std::move(connection);
    return attempt;
}

SqliteStore::SqliteStore(std::filesystem::path file) : file_(std::move(file)) {
    OpenAttempt attempt = TryOpen(file_);
    if (!attempt.connection && attempt.damaged) {
        const std::filesystem::path aside = MoveAside(file_);
        Log::Error("The saved data file " + Quoted(file_) + " could not be read (" + attempt.reason +
                   "); it was moved to " + Quoted(aside) + " and saved data starts afresh.");
        attempt = TryOpen(file_);
    }
    if (!attempt.connection)
        throw StoreError("Could not open the saved data file " + Quoted(file_) + ": " + attempt.reason);
    connection_ = std::move(attempt.connection);
}

SqliteStore::~SqliteStore() = default;

namespace {

[[noreturn]] void Fail(sqlite3* db, const std::filesystem::path& file, const std::string& what) {
    throw StoreError("Could not " + what + " in the saved data file " + Quoted(file) + ": " + sqlite3_errmsg(db));
}

// Steps a statement that reads at most one row; true when there was one.
bool StepRead(sqlite3* db, sqlite3_stmt* statement, const std::filesystem::path& file, std::string_view key) {
    const int rc = sqlite3_step(statement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail(db, file, "read '" + std::string(key) + "'");
    return false;
}

void StepWrite(sqlite3* db, sqlite3_stmt* statement, const std::filesystem::path& file, const std::string& what) {
    if (sqlite3_step(statement) != SQLITE_DONE) Fail(db, file, what);
}

}  // namespace

bool SqliteStore::HasKey(std::string_view key) const {
    Use use(connection_->select.get());
    if (BindText(*use, 1, key) != SQLITE_OK) Fail(connection_->db.get(), file_, "look up '" + std::string(key) + "'");
    return StepRead(connection_->db.get(), *use, file_, key);
}

std::optional<int> SqliteStore::FindInt(std::string_view key) const {
    Use use(connection_->select.get());
    if (BindText(*use, 1, key) != SQLITE_OK) Fail(connection_->db.get(), file_, "read '" + std::string(key) + "'");
    if (!StepRead(connection_->db.get(), *use, file_, key)) return std::nullopt;
    if (sqlite3_column_type(*use, 0) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(*use, 0);
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) {
        Log::Warning("The saved data file " + Quoted(file_) + " holds " + std::to_string(value) + " under '" +
                     std::string(key) + "', beyond the int range; the default is used.");
        return std::nullopt;
    }
    return static_cast<int>(value);
}

std::optional<std::string> SqliteStore::FindString(std::string_view key) const {
    Use use(connection_->select.get());
    if (BindText(*use, 1, key) != SQLITE_OK) Fail(connection_->db.get(), file_, "read '" + std::string(key) + "'");
    if (!StepRead(connection_->db.get(), *use, file_, key)) return std::nullopt;
    if (sqlite3_column_type(*use, 0) != SQLITE_TEXT) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(*use, 0));
    return std::string(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(*use, 0)));
}

void SqliteStore::SetInt(std::string_view key, int value) {
    const std::string what = "save '" + std::string(key) + "'";
    Use use(connection_->upsert.get());
    if (BindText(*use, 1, key) != SQLITE_OK || sqlite3_bind_int64(*use, 2, value) != SQLITE_OK)
        Fail(connection_->db.get(), file_, what);
    StepWrite(connection_->db.get(), *use, file_, what);
}

void SqliteStore::SetString(std::string_view key, std::string_view value) {
    const std::string what = "save '" + std::string(key) + "'";
    Use use(connection_->upsert.get());
    if (BindText(*use, 1, key) != SQLITE_OK || BindText(*use, 2, value) != SQLITE_OK)
        Fail(connection_->db.get(), file_, what);
    StepWrite(connection_->db.get(), *use, file_, what);
}

void SqliteStore::DeleteKey(std::string_view key) {
    const std::string what = "delete '" + std::string(key) + "'";
    Use use(connection_->remove.get());
    if (BindText(*use, 1, key) != SQLITE_OK) Fail(connection_->db.get(), file_, what);
    StepWrite(connection_->db.get(), *use, file_, what);
}

void SqliteStore::DeleteAll() {
    Use use(connection_->removeAll.get());
    StepWrite(connection_->db.get(), *use, file_, "delete all entries");
}

}  // namespace Platform
