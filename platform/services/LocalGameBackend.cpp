/*
 * Answers the game's login, profile, display name, statistic and leaderboard calls from a local
 * SQLite database instead of a server. Each call goes through Answer, which picks an outcome
 * (offline, injected failure or real work) and queues it on a module shared by all backends; the
 * module's tick runs it once the latency is over. The work checks the session that a login stored,
 * runs its SQL and calls either done or failed. Open copes with a damaged or unusable file by
 * falling back, at worst to memory. The title id must be set before seeding or logging in, because
 * accounts are stored under it.
 */
#include "platform/services/LocalGameBackend.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <variant>

#include "platform/core/Clock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/TextForms.h"
#include "platform/services/StandInSupport.h"
#include "platform/store/DataDirectory.h"

namespace Platform {

// ---- the installed backend ----

namespace {

// A static inside a function is built on first use, so other static objects may reach the backend
// during their own start-up.
std::mutex& BackendMutex() {
    static std::mutex m;
    return m;
}

// Callers must hold BackendMutex for as long as they use the returned reference, because it points
// at the shared slot itself and not at a copy.
std::shared_ptr<GameBackend>& Installed() {
    static std::shared_ptr<GameBackend> backend;
    return backend;
}

// Hands the stand-in's answers to the main-thread queue when they are due.
class BackendReports final : public EngineModule {
public:
    void OnTick() override { reports.PostDue(Engine::Require()); }
    DueReports reports;
};

}  // namespace

void GameBackend::Use(std::shared_ptr<GameBackend> backend) {
    std::lock_guard lock(BackendMutex());
    Installed() = std::move(backend);
}

bool GameBackend::HasBackend() {
    std::lock_guard lock(BackendMutex());
    return Installed() != nullptr;
}

// The fallback is stored in the slot, so later calls share it and the warning is not repeated. It
// has no title id and no latency until someone sets them, so a login before SetTitleId is answered
// with a failure. The lock is held while it opens, and the mutex is not recursive, so nothing in
// Open may call back into these functions.
std::shared_ptr<GameBackend> GameBackend::Current() {
    std::lock_guard lock(BackendMutex());
    auto& backend = Installed();
    if (!backend) {
        backend = LocalGameBackend::Open(std::nullopt, std::random_device{}());
        Log::Warning("No game backend was set up; a stand-in in memory answers, and nothing it keeps persists.");
    }
    return backend;
}

// ---- settings and seed ----

namespace {

// An empty string passes, so callers have to check the length themselves.
bool IsHex(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

bool ValidCountry(const std::string& code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

}  // namespace

LocalGameBackendSettings LocalGameBackendSettings::Read() {
    LocalGameBackendSettings defaults;
    // Values are collected in s while defaults stays untouched. If the file is flagged malformed,
    // the well-formed values already in s are dropped too, so settings never come half from the
    // file and half from the defaults.
    LocalGameBackendSettings s;
    SettingsFile f = SettingsFile::Read("Backend.json", false);
    if (!f.doc) return defaults;
    // The title is read into a copy, so an unsuitable text never reaches s.titleId.
    std::string title = s.titleId;
    if (f.Text(*f.doc, "titleId", title)) {
        if (title.size() == 5 && IsHex(title))
            s.titleId = title;
        else
            f.Fail("titleId", "five hexadecimal digits");
    }
    f.Number(*f.doc, "latency", s.latency, 0);
    f.Flag(*f.doc, "offline", s.offline);
    return f.malformed ? defaults : s;
}

// The result is all or nothing: the first bad entry ends the reading and no player is returned. An
// empty list is valid and differs from none, since Seed then still marks the title as seeded.
std::optional<std::vector<BackendSeedPlayer>> LocalGameBackend::ReadSeed() {
    SettingsFile f = SettingsFile::Read("BackendSeed.json", false);
    if (!f.doc) return std::nullopt;
    const auto& doc = *f.doc;
    if (!doc.contains("players") || !doc["players"].is_array()) {
        f.Fail("players", "a list of players");
        return std::nullopt;
    }
    std::vector<BackendSeedPlayer> players;
    const auto& list = doc["players"];
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Names the entry in error messages, counting from 0: a bad level in the second player is
        // reported at "players[1].level".
        const std::string where = "players[" + std::to_string(i) + "]";
        const auto& p = list[i];
        if (!p.is_object()) {
            f.Fail(where, "an object");
            return std::nullopt;
        }
        BackendSeedPlayer player;
        // A missing name and a null name mean the same: the player has no display name.
        if (p.contains("name") && !p["name"].is_null()) {
            std::string name;
            if (!f.Text(p, "name", name, where)) return std::nullopt;
            // The check runs on the name with a three-character suffix, because Seed appends "-"
            // and the country. That leaves 25 - 3 = 22 characters for the name itself. A "-" is
            // refused in it so that the one before the country is the only one.
            if (!ValidDisplayName(name + "-XX") || name.find('-') != std::string::npos) {
                f.Fail(where + ".name", "a name without \"-\" of at most 22 printable characters, or null");
                return std::nullopt;
            }
            player.name = name;
        }
        // The type is tested before the value is fetched, since get throws on a mismatch. Only
        // capitals pass: "DE" is accepted, "de" is not.
        if (!p.contains("country") || !p["country"].is_string() || !ValidCountry(p["country"].get<std::string>())) {
            f.Fail(where + ".country", "a two-letter country code");
            return std::nullopt;
        }
        player.country = p["country"].get<std::string>();
        // The range is checked on the wide type, before the cast to 32 bits below. A level of
        // 3000000000 is therefore refused instead of wrapping to a negative number; 2147483647 is
        // the highest accepted.
        if (!p.contains("level") || !p["level"].is_number_integer() || p["level"].get<long long>() < 1 ||
            p["level"].get<long long>() > INT32_MAX) {
            f.Fail(where + ".level", "a whole number from 1");
            return std::nullopt;
        }
        const long long level = p["level"].get<long long>();
        player.level = static_cast<std::int32_t>(level);
        players.push_back(std::move(player));
    }
    return players;
}

// Decodes the text as UTF-8 and counts code points, not bytes, so an accented letter of two bytes
// counts once. An empty text ends with a count of 0 and is refused.
bool LocalGameBackend::ValidDisplayName(const std::string& name) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The high bits of the lead byte give the length of the sequence. A length of 0 marks a
        // byte that cannot start one, such as a stray continuation byte. A sequence cut off by the
        // end of the text is refused before its bytes are read.
        std::size_t len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
        if (len == 0 || i + len > name.size()) return false;
        // The mask keeps the payload bits of the lead byte, and each continuation byte adds six
        // more. For the bytes C3 A9, C3 & 1F gives 3, and (3 << 6) | 29 gives E9, which is one
        // character.
        std::uint32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k) {
            const auto cc = static_cast<unsigned char>(name[i + k]);
            if ((cc >> 6) != 0x2) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // Refuses control characters: those below the space, DELETE, and the block from 80 to 9F.
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
        i += len;
        ++count;
    }
    return count >= 1 && count <= kMaxDisplayName;
}

// ---- the database ----

struct LocalGameBackend::Database {
    sqlite3* db = nullptr;
    std::string where;  // for messages

    ~Database() {
        // SQLite refuses to close a connection that still has unfinalised statements, so every
        // Statement must be gone before its Database. The methods here keep them in local
        // variables for that reason.
        if (db) sqlite3_close(db);
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw std::runtime_error("game backend stand-in (" + where + "): " + what + ": " + sqlite3_errmsg(db));
    }

    // A statement with its parameters bound in order: texts, whole numbers or nulls.
    struct Statement {
        sqlite3_stmt* s = nullptr;
        // Finalising a null statement does nothing, so a Statement whose prepare failed can be
        // destroyed as usual.
        ~Statement() { sqlite3_finalize(s); }
        // True means a row is ready to read, false means the statement has finished. Any other
        // result throws, which Answer turns into a failed call.
        bool Step() {
            const int rc = sqlite3_step(s);
            if (rc == SQLITE_ROW) return true;
            if (rc != SQLITE_DONE) throw std::runtime_error(sqlite3_errmsg(sqlite3_db_handle(s)));
            return false;
        }
        // SQL NULL becomes an empty optional, which keeps an account without a name distinct from
        // one with an empty text. Columns declared NOT NULL can be dereferenced directly.
        std::optional<std::string> Text(int col) const {
            if (sqlite3_column_type(s, col) == SQLITE_NULL) return std::nullopt;
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, col)));
        }
        long long Int(int col) const { return sqlite3_column_int64(s, col); }
    };
    using Param = std::variant<std::string, long long, std::nullptr_t>;

    std::unique_ptr<Statement> Prepare(const char* sql, const std::vector<Param>& params) const {
        auto st = std::make_unique<Statement>();
        if (sqlite3_prepare_v2(db, sql, -1, &st->s, nullptr) != SQLITE_OK) Fail("prepare");
        for (std::size_t i = 0; i < params.size(); ++i) {
            // SQLite numbers parameters from 1, so the first element of params fills ?1.
            // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because callers pass
            // temporary vectors that are destroyed before the first Step.
            const int at = static_cast<int>(i) + 1;
            if (const auto* t = std::get_if<std::string>(&params[i]))
                sqlite3_bind_text(st->s, at, t->data(), static_cast<int>(t->size()), SQLITE_TRANSIENT);
            else if (const auto* n = std::get_if<long long>(&params[i]))
                sqlite3_bind_int64(st->s, at, *n);
            else
                sqlite3_bind_null(st->s, at);
        }
        return st;
    }
    void Run(const char* sql, const std::vector<Param>& params = {}) const {
        auto st = Prepare(sql, params);
        while (st->Step()) {
        }
    }
    void Exec(const char* sql) const {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("run");
    }

    // Runs on every open, so each statement must leave an existing database unchanged. An account
    // belongs to one title, which is why (account, name) is enough to identify a statistic. The
    // index on reached lets MAX(reached) be found without reading the whole table.
    static constexpr const char* kSchema =
        "CREATE TABLE IF NOT EXISTS accounts (row INTEGER PRIMARY KEY, title TEXT NOT NULL, custom_id TEXT NOT NULL,"
        " player_id TEXT NOT NULL UNIQUE, display_name TEXT, UNIQUE (title, custom_id));"
        "CREATE TABLE IF NOT EXISTS statistics (account INTEGER NOT NULL, title TEXT NOT NULL, name TEXT NOT NULL,"
        " value INTEGER NOT NULL, reached INTEGER NOT NULL, PRIMARY KEY (account, name));"
        // A window reads the ranking in index order, however many players the title has.
        "CREATE INDEX IF NOT EXISTS statistics_rank ON statistics (title, name, value DESC, reached);"
        "CREATE INDEX IF NOT EXISTS statistics_order ON statistics (reached);"
        "CREATE TABLE IF NOT EXISTS seeded (title TEXT PRIMARY KEY);";

    // Returns null and fills reason when the target cannot be used. The half-built Database is
    // destroyed on the way out, which closes the handle even after a failed open, so the caller
    // can then rename the file. SQLITE_OPEN_NOMUTEX drops SQLite's own locking on the connection,
    // so it must not be used from two threads at once.
    static std::unique_ptr<Database> TryOpen(const std::string& target, std::string& reason) {
        auto d = std::make_unique<Database>();
        d->where = target;
        if (sqlite3_open_v2(target.c_str(), &d->db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK) {
            reason = d->db ? sqlite3_errmsg(d->db) : "cannot open";
            return nullptr;
        }
        char* msg = nullptr;
        std::string check;
        // Opening alone does not read the file, so this check is what first notices content that
        // is not a database. A healthy file gives the single row "ok"; with several rows the last
        // one is kept as the reason.
        const int rc = sqlite3_exec(
            d->db, "PRAGMA quick_check",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &check, &msg);
        sqlite3_free(msg);
        if (rc != SQLITE_OK || check != "ok") {
            reason = rc != SQLITE_OK ? sqlite3_errmsg(d->db) : "integrity check: " + check;
            return nullptr;
        }
        if (sqlite3_exec(d->db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
            reason = sqlite3_errmsg(d->db);
            return nullptr;
        }
        return d;
    }
};

namespace {

// Pads each part to two digits so that stamps sort by time: hour 9, minute 5, second 2 become
// "090502".
std::string Stamp() {
    const DateTime now = Clock::Now();
    std::string out;
    for (int v : {now.Year(), now.Month(), now.Day()}) out += (v < 10 ? "0" : "") + std::to_string(v);
    out += "-";
    for (int v : {now.Hour(), now.Minute(), now.Second()}) out += (v < 10 ? "0" : "") + std::to_string(v);
    return out;
}

}  // namespace

// Tries up to three databases in turn: the file as it is, a fresh file after moving a damaged one
// aside, and memory. Only when memory fails too does it throw, so a returned backend has an open
// database.
std::shared_ptr<LocalGameBackend> LocalGameBackend::Open(std::optional<std::filesystem::path> file, std::uint64_t seed) {
    std::string reason;
    std::unique_ptr<Database> db;
    if (!file) {
        db = Database::TryOpen(":memory:", reason);
    } else {
        // Made private to the player before SQLite writes anything into it.
        const int fd = ::open(file->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0) ::close(fd);
        ::chmod(file->c_str(), 0600);
        db = Database::TryOpen(file->string(), reason);
        std::error_code ec;
        // Only a regular file is moved aside; a directory at this path, for example, stays where
        // it is and the backend goes to memory.
        if (!db && std::filesystem::is_regular_file(*file, ec)) {
            std::filesystem::path aside = *file;
            aside += ".corrupt-" + Stamp();
            std::filesystem::rename(*file, aside, ec);
            // The companion files move under the same new name. The damaged copy stays complete,
            // and a leftover journal cannot be applied to the fresh database that takes the old
            // path.
            for (const char* suffix : {"-wal", "-shm", "-journal"}) {
                std::filesystem::path from = *file;
                from += suffix;
                std::filesystem::path to = aside;
                to += suffix;
                std::error_code ignored;
                if (std::filesystem::exists(from, ignored)) std::filesystem::rename(from, to, ignored);
            }
            Log::Error("The game backend file '" + file->string() + "' could not be read (" + reason + "); " +
                       (ec ? "it could not be moved aside (" + ec.message() + ")"
                           : "it was moved to '" + aside.string() + "'") +
                       " and the backend starts afresh.");
            // A fresh file is tried only if the old one really moved, since otherwise the same
            // damaged file would be opened again.
            if (!ec) {
                const int again = ::open(file->c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
                if (again >= 0) ::close(again);
                db = Database::TryOpen(file->string(), reason);
            }
        }
        if (!db) {
            Log::Error("The game backend file '" + file->string() + "' cannot be opened (" + reason +
                       "); the backend keeps its data in memory for this run.");
            db = Database::TryOpen(":memory:", reason);
        }
    }
    if (!db) throw std::runtime_error("game backend stand-in: cannot open a database: " + reason);
    // The constructor is private, so make_shared cannot reach it. Shared ownership is required
    // because Answer relies on weak_from_this.
    return std::shared_ptr<LocalGameBackend>(new LocalGameBackend(std::move(db), seed));
}

std::shared_ptr<LocalGameBackend> LocalGameBackend::OpenForProgram() {
    const LocalGameBackendSettings settings = LocalGameBackendSettings::Read();
    auto backend = Open(DataDirectory::Path() / "backend.db", std::random_device{}());
    // The title must be set before Seed, which stores its players under the current title. Seed
    // writes to the database directly, so the latency and offline settings have no effect on it.
    backend->SetTitleId(settings.titleId);
    backend->SetLatency(settings.latency);
    backend->SetOffline(settings.offline);
    if (auto seed = ReadSeed()) backend->Seed(*seed);
    return backend;
}

LocalGameBackend::LocalGameBackend(std::unique_ptr<Database> db, std::uint64_t seed) : db_(std::move(db)), ids_(seed) {}

// Defined here because the unique_ptr needs the complete Database type to destroy it, and the
// header only declares that type.
LocalGameBackend::~LocalGameBackend() = default;

// Negative delays become 0. A change affects later calls only, as Answer reads the delay when the
// call is made.
void LocalGameBackend::SetLatency(double seconds) { latency_.fill(std::max(0.0, seconds)); }
void LocalGameBackend::SetLatency(Operation op, double seconds) { latency_[static_cast<int>(op)] = std::max(0.0, seconds); }
// Replaces the remaining count instead of adding to it, so 0 cancels failures still pending.
void LocalGameBackend::FailNext(Operation op, int count) { failNext_[static_cast<int>(op)] = std::max(0, count); }

// Writes a random 64-bit number as 16 hexadecimal digits, filling from the right: 2F becomes
// "000000000000002F". The same seed yields the same sequence, so a reopened file may already hold
// the id drawn; the loop then draws again, because player_id must be unique across all titles.
std::string LocalGameBackend::NewPlayerId() {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (;;) {
        std::uint64_t v = ids_();
        std::string id(16, '0');
        for (int i = 15; i >= 0; --i, v >>= 4) id[static_cast<std::size_t>(i)] = kHex[v & 0xF];
        auto st = db_->Prepare("SELECT 1 FROM accounts WHERE player_id = ?1", {id});
        if (!st->Step()) return id;
    }
}

bool LocalGameBackend::Seed(const std::vector<BackendSeedPlayer>& players) {
    if (db_->Prepare("SELECT 1 FROM seeded WHERE title = ?1", {titleId_})->Step()) return false;
    // The accounts, their statistics and the seeded mark are committed together. If anything
    // throws, the rollback leaves the title unseeded and a later call can try again.
    db_->Exec("BEGIN");
    try {
        long long reached = 0;
        {
            // Continues after the highest number in use, across all titles. The inner block
            // finalises the query before the inserts begin.
            auto st = db_->Prepare("SELECT COALESCE(MAX(reached), 0) FROM statistics", {});
            if (st->Step()) reached = st->Int(0);
        }
        for (std::size_t i = 0; i < players.size(); ++i) {
            const auto& p = players[i];
            Database::Param name = p.name ? Database::Param(*p.name + "-" + p.country) : Database::Param(nullptr);
            db_->Run("INSERT INTO accounts (title, custom_id, player_id, display_name) VALUES (?1, ?2, ?3, ?4)",
                     {titleId_, "seed-" + std::to_string(i), NewPlayerId(), name});
            // The row column is SQLite's rowid, so this is the new account's key. It must be read
            // before the statistics are inserted, as those change the last rowid.
            const long long account = sqlite3_last_insert_rowid(db_->db);
            // Each statistic takes the next number, so at equal levels the player listed earlier
            // ranks higher. On an empty table, Lena from DE at level 87 gets "HighScore" with 1
            // and "HighScore-DE" with 2; the next player gets 3 and 4.
            for (const std::string& stat : {std::string("HighScore"), "HighScore-" + p.country})
                db_->Run("INSERT INTO statistics (account, title, name, value, reached) VALUES (?1, ?2, ?3, ?4, ?5)",
                         {account, titleId_, stat, static_cast<long long>(p.level), ++reached});
        }
        db_->Run("INSERT INTO seeded (title) VALUES (?1)", {titleId_});
        db_->Exec("COMMIT");
    } catch (...) {
        sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
    return true;
}

// The outcome is chosen when the call is made, so going offline afterwards does not change an
// answer already queued. Being offline comes first and does not use up an injected failure.
void LocalGameBackend::Answer(Operation op, std::function<void()> work, const Failed& failed) {
    const int i = static_cast<int>(op);
    std::function<void()> answer;
    if (offline_) {
        answer = [failed] { failed({"Cannot connect to the game backend: no network."}); };
    } else if (failNext_[i] > 0) {
        --failNext_[i];
        answer = [failed] { failed({"The game backend answered with an error."}); };
    } else {
        // The request is handled when it "arrives", and only while the stand-in lives.
        answer = [weak = weak_from_this(), work = std::move(work), failed] {
            // The lock keeps the backend alive while work runs, which is what makes the plain this
            // captured by the callers valid. If the backend is gone by then, neither done nor
            // failed is called; the two failure answers above need no backend and still arrive.
            if (auto self = weak.lock()) {
                try {
                    work();
                } catch (const std::exception& e) {
                    failed({std::string("The game backend failed: ") + e.what()});
                }
            }
        };
    }
    Engine::Require().GetOrAddModule<BackendReports>().reports.After(latency_[i], std::move(answer));
}

void LocalGameBackend::LoginWithCustomId(const std::string& customId, bool createAccount, Done<BackendLoginResult> done,
                                         Failed failed) {
    // An offline login ends the session at once, not when the answer comes. Later calls then get
    // "Not logged in." until a login succeeds, even if the network is back.
    if (offline_) session_.reset();
    Answer(Operation::Login,
           [this, customId, createAccount, done, failed] {
               if (customId.empty() || titleId_.empty()) {
                   failed({customId.empty() ? "The custom id is empty." : "No title id is set."});
                   return;
               }
               auto st = db_->Prepare("SELECT row, player_id FROM accounts WHERE title = ?1 AND custom_id = ?2",
                                      {titleId_, customId});
               BackendLoginResult result;
               if (st->Step()) {
                   // The session is the account's row, which the other requests use to find their
                   // data. A login refused for an unknown custom id leaves an earlier session in
                   // place.
                   session_ = st->Int(0);
                   result.playerId = *st->Text(1);
               } else if (!createAccount) {
                   failed({"No account has this custom id."});
                   return;
               } else {
                   result.playerId = NewPlayerId();
                   result.newlyCreated = true;
                   db_->Run("INSERT INTO accounts (title, custom_id, player_id) VALUES (?1, ?2, ?3)",
                            {titleId_, customId, result.playerId});
                   session_ = sqlite3_last_insert_rowid(db_->db);
               }
               done(result);
           },
           failed);
}

void LocalGameBackend::GetPlayerProfile(Done<BackendProfile> done, Failed failed) {
    Answer(Operation::Profile,
           [this, done, failed] {
               // The session is checked when the request is handled, not when it is made, so a
               // login answered in the meantime counts.
               if (!session_) return failed({"Not logged in."});
               auto st = db_->Prepare("SELECT player_id, display_name FROM accounts WHERE row = ?1", {*session_});
               if (!st->Step()) return failed({"The account is gone."});
               done(BackendProfile{*st->Text(0), st->Text(1)});
           },
           failed);
}

// Display names need not be unique: the schema sets no such rule, and two accounts can carry the
// same one.
void LocalGameBackend::UpdateUserTitleDisplayName(const std::string& displayName, Done<std::string> done, Failed failed) {
    Answer(Operation::DisplayName,
           [this, displayName, done, failed] {
               if (!session_) return failed({"Not logged in."});
               if (!ValidDisplayName(displayName))
                   return failed({"The display name must be 1 to 25 printable characters."});
               db_->Run("UPDATE accounts SET display_name = ?1 WHERE row = ?2", {displayName, *session_});
               done(displayName);
           },
           failed);
}

void LocalGameBackend::UpdatePlayerStatistics(std::vector<BackendStatisticUpdate> statistics, std::function<void()> done,
                                              Failed failed) {
    Answer(Operation::Statistics,
           [this, statistics = std::move(statistics), done, failed] {
               if (!session_) return failed({"Not logged in."});
               // All names are checked before the transaction starts, so one bad name means
               // nothing from the list is stored.
               for (const auto& s : statistics)
                   if (s.statisticName.empty() || s.statisticName.size() > 64)
                       return failed({"A statistic name must be 1 to 64 bytes."});
               db_->Exec("BEGIN");
               try {
                   for (const auto& s : statistics) {
                       // Taken afresh for each entry, so entries of one call rank in list order.
                       // With 7 as the highest number stored, the next improvement gets 8.
                       long long reached = 0;
                       {
                           auto st = db_->Prepare("SELECT COALESCE(MAX(reached), 0) + 1 FROM statistics", {});
                           if (st->Step()) reached = st->Int(0);
                       }
                       // Only a better value moves the time it was reached.
                       db_->Run("INSERT INTO statistics (account, title, name, value, reached) VALUES (?1, "
                                "(SELECT title FROM accounts WHERE row = ?1), ?2, ?3, ?4) ON CONFLICT (account, name) DO UPDATE SET value = excluded.value, "
                                "reached = excluded.reached WHERE excluded.value > statistics.value",
                                {*session_, s.statisticName, static_cast<long long>(s.value), reached});
                   }
                   db_->Exec("COMMIT");
               } catch (...) {
                   sqlite3_exec(db_->db, "ROLLBACK", nullptr, nullptr, nullptr);
                   throw;
               }
               // Called after the commit and outside the try block, so an exception from the
               // callback cannot lead to a rollback.
               done();
           },
           failed);
}

void LocalGameBackend::GetLeaderboard(const std::string& statisticName, int startPosition, int maxResults,
                                      Done<std::vector<BackendLeaderboardEntry>> done, Failed failed) {
    Answer(Operation::Leaderboard,
           [this, statisticName, startPosition, maxResults, done, failed] {
               if (!session_) return failed({"Not logged in."});
               if (startPosition < 0 || maxResults < 1 || maxResults > kMaxLeaderboardResults)
                   return failed({"A leaderboard window starts at 0 or later and holds 1 to 100 entries."});
               // Ranks within the current title. At equal values the lower reached number comes
               // first, matching the order of the statistics_rank index. A window past the end
               // gives an empty list through done, not a failure.
               auto st = db_->Prepare(
                   "SELECT a.display_name, s.value FROM statistics s JOIN accounts a ON a.row = s.account "
                   "WHERE s.title = ?1 AND s.name = ?2 ORDER BY s.value DESC, s.reached ASC LIMIT ?3 OFFSET ?4",
                   {titleId_, statisticName, static_cast<long long>(maxResults), static_cast<long long>(startPosition)});
               std::vector<BackendLeaderboardEntry> entries;
               // Positions count from 0 and follow from the window: with a start of 20, the first
               // entry gets 20 + 0 and the second 20 + 1.
               while (st->Step())
                   entries.push_back({st->Text(0), startPosition + static_cast<int>(entries.size()),
                                      static_cast<std::int32_t>(st->Int(1))});
               done(entries);
           },
           failed);
}

}  // namespace Platform
