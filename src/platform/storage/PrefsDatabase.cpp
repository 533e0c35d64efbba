#include "platform/storage/PrefsDatabase.h"

#include "platform/core/Log.h"

#include <climits>
#include <cstdio>
#include <ctime>
#include <sqlite3.h>
#include <system_error>

namespace platform {
namespace {

constexpr const char* createTable = "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, "
                                    "type TEXT NOT NULL CHECK (type IN ('int','string')), value NOT NULL)";

// Another instance holding a lock, a full disk, a failing disk or a read-only folder say nothing
// about the file itself, so such a store must not be moved aside. (A disk that is full when the
// store opens fails as an I/O error on its shared-memory file, not as SQLITE_FULL.)
bool LeavesFileInPlace(int code) {
    switch (code & 0xff) {
    case SQLITE_IOERR:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_FULL:
    case SQLITE_INTERRUPT:
        return true;
    default:
        return false;
    }
}

struct Failure {
    int code = SQLITE_OK;
    std::string message;
};

// Runs one statement and hands back the first column of its first row (if any).
Failure QueryText(sqlite3* db, const char* sql, std::string* firstValue = nullptr) {
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement);
        if (rc == SQLITE_ROW && firstValue != nullptr) {
            const auto* text = sqlite3_column_text(statement, 0);
            *firstValue = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        }
        while (rc == SQLITE_ROW) rc = sqlite3_step(statement);
    }
    Failure failure;
    if (rc != SQLITE_DONE && rc != SQLITE_OK) failure = {rc, sqlite3_errmsg(db)};
    sqlite3_finalize(statement);
    return failure;
}

// An existing table must have exactly the columns the game writes; a missing one is created later.
Failure CheckSchema(sqlite3* db) {
    std::string kind;
    if (auto failure = QueryText(db, "SELECT type FROM sqlite_master WHERE name = 'prefs'", &kind);
        failure.code != SQLITE_OK)
        return failure;
    if (kind.empty()) return {};
    if (kind != "table") return {SQLITE_CORRUPT, "'prefs' is a " + kind + ", not a table"};

    struct Column {
        const char* name;
        const char* type;
        int primaryKey;
    };
    constexpr Column expected[] = {{"key", "TEXT", 1}, {"type", "TEXT", 0}, {"value", "", 0}};
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA table_info(prefs)", -1, &statement, nullptr);
    if (rc != SQLITE_OK) return {rc, sqlite3_errmsg(db)};
    std::size_t count = 0;
    bool matches = true;
    while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
        auto text = [&](int column) {
            const auto* value = sqlite3_column_text(statement, column);
            return std::string(value != nullptr ? reinterpret_cast<const char*>(value) : "");
        };
        if (count >= std::size(expected) || text(1) != expected[count].name ||
            text(2) != expected[count].type || sqlite3_column_int(statement, 3) != 1 ||
            sqlite3_column_int(statement, 5) != expected[count].primaryKey)
            matches = false;
        ++count;
    }
    Failure failure;
    if (rc != SQLITE_DONE)
        failure = {rc, sqlite3_errmsg(db)};
    else if (!matches || count != std::size(expected))
        failure = {SQLITE_CORRUPT, "the prefs table has other columns than key, type and value"};
    sqlite3_finalize(statement);
    return failure;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Keeps the broken store and its journal files under a new name, never deleting anything.
bool MoveAside(const std::filesystem::path& file, std::filesystem::path& movedTo, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(file, ec))) {
        error = "there is no file to move";
        return false;
    }
    const std::string base = file.string() + ".corrupt-" + Timestamp();
    movedTo = base;
    for (int n = 2; fs::exists(fs::symlink_status(movedTo, ec)); ++n)
        movedTo = base + "-" + std::to_string(n);
    fs::rename(file, movedTo, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    // The journal files follow the store's new name so the pair can still be opened together.
    for (const char* suffix : {"-wal", "-shm"}) {
        fs::path journal = file.string() + suffix;
        if (fs::exists(fs::symlink_status(journal, ec))) {
            fs::rename(journal, movedTo.string() + suffix, ec);
            if (ec) Log::Error("PlayerPrefs: cannot move " + journal.string() + " aside: " + ec.message());
        }
    }
    return true;
}

struct StatementReset {
    sqlite3_stmt* statement;
    ~StatementReset() { sqlite3_reset(statement); }
};

bool BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC, SQLITE_UTF8) ==
           SQLITE_OK;
}

// A path as a URI file name: SQLite reads '?', '#' and '%' in it as URI syntax.
std::string FileUri(const std::filesystem::path& file) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (unsigned char c : file.string()) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '/' || c == '-' || c == '_' || c == '.' || c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += hex[c >> 4];
            uri += hex[c & 15];
        }
    }
    return uri;
}

bool HoldsJournal(const std::filesystem::path& file) {
    std::error_code ec;
    auto size = std::filesystem::file_size(file.string() + "-wal", ec);
    return !ec && size > 0;
}

// A reader of a store in WAL mode needs its shared-memory file, which a read-only folder or a full disk
// cannot give it. Without a journal to replay, the store file alone holds every value and can be read
// as a file that nothing changes.
Failure OpenForReading(const std::filesystem::path& file, sqlite3*& db) {
    Failure failure;
    for (bool immutable : {false, true}) {
        if (immutable && HoldsJournal(file)) break;
        const std::string location = immutable ? FileUri(file) + "?immutable=1" : file.string();
        const int flags = SQLITE_OPEN_READONLY | (immutable ? SQLITE_OPEN_URI : 0);
        int rc = sqlite3_open_v2(location.c_str(), &db, flags, nullptr);
        if (rc == SQLITE_OK) {
            sqlite3_extended_result_codes(db, 1);
            sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
            failure = QueryText(db, "SELECT count(*) FROM sqlite_master");
            if (failure.code == SQLITE_OK) return failure;
        } else {
            failure = {rc, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        }
        sqlite3_close_v2(db);
        db = nullptr;
    }
    return failure;
}

} // namespace

struct PrefsDatabase::Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* setInt = nullptr;
    sqlite3_stmt* setString = nullptr;
    sqlite3_stmt* deleteKey = nullptr;
    sqlite3_stmt* deleteAll = nullptr;

    ~Statements() {
        for (auto* statement : {get, setInt, setString, deleteKey, deleteAll}) sqlite3_finalize(statement);
    }
};

struct PrefsDatabase::OpenResult {
    std::unique_ptr<PrefsDatabase> database;
    Failure failure;
};

PrefsDatabase::PrefsDatabase(sqlite3* db, std::string name)
    : db(db), name(std::move(name)), statements(std::make_unique<Statements>()) {}

PrefsDatabase::~PrefsDatabase() {
    statements.reset();
    sqlite3_close_v2(db);
}

namespace {
#ifdef __EMSCRIPTEN__
// In a browser the data folder is copied to IndexedDB file by file, and WAL's shared-memory index lives
// in a mapping that the copy never sees: a reloaded page could trust a stale index and miss the last
// commits. A rollback journal keeps every commit in the store file itself.
constexpr const char* journalMode = "delete";
#else
constexpr const char* journalMode = "wal";
#endif
} // namespace

PrefsDatabase::OpenResult PrefsDatabase::TryOpen(const std::string& location, bool inMemory) {
    sqlite3* db = nullptr;
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | (inMemory ? SQLITE_OPEN_MEMORY : 0);
    int rc = sqlite3_open_v2(location.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        Failure failure{rc, db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_close_v2(db);
        return {nullptr, failure};
    }
    OpenResult result{std::unique_ptr<PrefsDatabase>(new PrefsDatabase(db, location)), {}};
    result.database->saves = !inMemory;
    sqlite3_extended_result_codes(db, 1);
    // SQLite quietly opens a file it may not write for reading only; every write would then fail.
    if (!inMemory && sqlite3_db_readonly(db, "main") == 1) {
        result.database.reset();
        result.failure = {SQLITE_READONLY, "the file is read-only"};
        return result;
    }
    // The file is the player's to edit; nothing stored in its schema may run code of its own.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    // A second copy of the game may hold the write lock for a moment; the frame must not stall long.
    sqlite3_busy_timeout(db, 200);

    // Checked before anything is written, so a store that gets moved aside is kept as it was found.
    auto& failure = result.failure;
    if (!inMemory) {
        std::string check;
        failure = QueryText(db, "PRAGMA quick_check", &check);
        if (failure.code == SQLITE_OK && check != "ok") {
            for (auto& c : check) c = c == '\n' ? ' ' : c; // the log takes one line a message
            failure = {SQLITE_CORRUPT, "quick check: " + check};
        }
    }
    if (failure.code == SQLITE_OK) failure = CheckSchema(db);
    if (!inMemory && failure.code == SQLITE_OK) {
        std::string mode;
        failure = QueryText(db, (std::string("PRAGMA journal_mode=") + journalMode).c_str(), &mode);
        if (failure.code == SQLITE_OK && mode != journalMode)
            Log::Warning("PlayerPrefs: " + location + " stays in journal mode " + mode);
        // In WAL mode a commit has reached the operating system once the write call returns, so
        // a process that is killed or crashes right after loses nothing. NORMAL only skips the
        // fsync per commit, which matters for power loss alone (the last commits may roll back,
        // the store stays intact) and keeps a write in the microseconds instead of milliseconds.
        if (failure.code == SQLITE_OK) failure = QueryText(db, "PRAGMA synchronous=NORMAL");
    }
    if (failure.code == SQLITE_OK) failure = QueryText(db, createTable);
    std::string prepareError;
    if (failure.code == SQLITE_OK && !result.database->Prepare(prepareError))
        failure = {SQLITE_ERROR, prepareError};
    if (failure.code != SQLITE_OK) result.database.reset();
    return result;
}

bool PrefsDatabase::Prepare(std::string& error) {
    struct Entry {
        sqlite3_stmt** statement;
        const char* sql;
    };
    const Entry entries[] = {
        {&statements->get, "SELECT type, value FROM prefs WHERE key = ?1"},
        {&statements->setInt, "INSERT INTO prefs(key, type, value) VALUES(?1, 'int', ?2) "
                              "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&statements->setString,
         "INSERT INTO prefs(key, type, value) VALUES(?1, 'string', ?2) "
         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"},
        {&statements->deleteKey, "DELETE FROM prefs WHERE key = ?1"},
        {&statements->deleteAll, "DELETE FROM prefs"},
    };
    for (const auto& entry : entries) {
        if (sqlite3_prepare_v3(db, entry.sql, -1, SQLITE_PREPARE_PERSISTENT, entry.statement, nullptr) !=
            SQLITE_OK) {
            error = sqlite3_errmsg(db);
            return false;
        }
    }
    return true;
}

PrefsDatabase::OpenResult PrefsDatabase::ReadIntoMemory(const std::filesystem::path& file) {
    sqlite3* source = nullptr;
    Failure failure = OpenForReading(file, source);
    if (failure.code == SQLITE_OK) {
        std::string check;
        failure = QueryText(source, "PRAGMA quick_check", &check);
        if (failure.code == SQLITE_OK && check != "ok") failure = {SQLITE_CORRUPT, "quick check failed"};
    }
    OpenResult result = failure.code == SQLITE_OK ? TryOpen(":memory:", true) : OpenResult{nullptr, failure};
    if (result.database) {
        // The copy replaces the empty table TryOpen made; its statements prepare again on first use.
        sqlite3_backup* backup = sqlite3_backup_init(result.database->db, "main", source, "main");
        int rc = backup != nullptr ? sqlite3_backup_step(backup, -1) : sqlite3_errcode(result.database->db);
        if (backup != nullptr) sqlite3_backup_finish(backup);
        if (rc != SQLITE_DONE)
            result.failure = {rc,
                              backup != nullptr ? sqlite3_errstr(rc) : sqlite3_errmsg(result.database->db)};
        else
            result.failure = CheckSchema(result.database->db);
        if (result.failure.code == SQLITE_OK) result.failure = QueryText(result.database->db, createTable);
        if (result.failure.code != SQLITE_OK) result.database.reset();
    }
    if (result.database) result.database->name = file.string() + " (a copy in memory)";
    sqlite3_close_v2(source);
    return result;
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenMemory() {
    auto result = TryOpen(":memory:", true);
    if (!result.database)
        Log::Error("PlayerPrefs: cannot create the in-memory store: " + result.failure.message);
    return std::move(result.database);
}

std::unique_ptr<PrefsDatabase> PrefsDatabase::OpenFile(const std::filesystem::path& file) {
    auto result = TryOpen(file.string(), false);
    if (result.database) return std::move(result.database);

    std::string reason = result.failure.message;
    if (LeavesFileInPlace(result.failure.code)) {
        std::error_code ec;
        if (std::filesystem::exists(file, ec)) {
            auto copy = ReadIntoMemory(file);
            if (copy.database) {
                Log::Error("PlayerPrefs: the store " + file.string() + " cannot be written (" + reason +
                           "); its progress was read, but nothing can be saved in this run");
                return std::move(copy.database);
            }
            reason += "; reading it failed too: " + copy.failure.message;
        }
        Log::Error("PlayerPrefs: cannot open the store " + file.string() + " (" + reason +
                   "); progress is kept in memory only for this run");
        return nullptr;
    }
    std::filesystem::path movedTo;
    std::string moveError;
    if (!MoveAside(file, movedTo, moveError)) {
        Log::Error("PlayerPrefs: the store " + file.string() + " is unusable (" + reason +
                   ") and cannot be moved aside (" + moveError + "); progress is kept in memory only");
        return nullptr;
    }
    Log::Error("PlayerPrefs: the store " + file.string() + " is unusable (" + reason + "); it was moved to " +
               movedTo.string() + " and the game starts from an empty store");
    result = TryOpen(file.string(), false);
    if (result.database) return std::move(result.database);
    Log::Error("PlayerPrefs: cannot create a new store " + file.string() + " (" + result.failure.message +
               "); progress is kept in memory only");
    return nullptr;
}

void PrefsDatabase::LogFailure(std::string_view action, std::string_view key) {
    Log::Error("PlayerPrefs: cannot " + std::string(action) + " key '" + std::string(key) + "' in " + name +
               ": " + sqlite3_errmsg(db));
}

int PrefsDatabase::StepLookup(std::string_view key) {
    sqlite3_stmt* statement = statements->get;
    int rc = BindText(statement, 1, key) ? sqlite3_step(statement) : SQLITE_ERROR;
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("read", key);
    return rc;
}

const PrefsDatabase::Known& PrefsDatabase::Look(std::string_view key) {
    if (auto it = known.find(key); it != known.end()) return it->second;
    Known read;
    sqlite3_stmt* statement = statements->get;
    StatementReset reset{statement};
    const int step = StepLookup(key);
    if (step == SQLITE_ROW) {
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        const std::string_view kind = type ? type : "";
        const sqlite3_int64 value = sqlite3_column_int64(statement, 1);
        read.kind = Known::Kind::Other;
        if (kind == "int" && sqlite3_column_type(statement, 1) == SQLITE_INTEGER && value >= INT_MIN &&
            value <= INT_MAX) {
            read.kind = Known::Kind::Int;
            read.number = static_cast<int>(value);
        } else if (kind == "string" && sqlite3_column_type(statement, 1) == SQLITE_TEXT) {
            read.kind = Known::Kind::String;
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            read.text.assign(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1)));
        }
    } else if (step != SQLITE_DONE) {
        static const Known unreadable; // a failed read is not remembered: the next one asks again
        return unreadable;
    }
    return known.emplace(std::string(key), std::move(read)).first->second;
}

void PrefsDatabase::Forget(std::string_view key) {
    if (auto it = known.find(key); it != known.end()) known.erase(it);
}

std::optional<int> PrefsDatabase::GetInt(std::string_view key) {
    const Known& value = Look(key);
    if (value.kind != Known::Kind::Int) return std::nullopt;
    return value.number;
}

std::optional<std::string> PrefsDatabase::GetString(std::string_view key) {
    const Known& value = Look(key);
    if (value.kind != Known::Kind::String) return std::nullopt;
    return value.text;
}

bool PrefsDatabase::HasKey(std::string_view key) {
    return Look(key).kind != Known::Kind::Absent;
}

void PrefsDatabase::SetInt(std::string_view key, int value) {
    sqlite3_stmt* statement = statements->setInt;
    StatementReset reset{statement};
    Forget(key); // whatever happens, the next read sees what the store holds
    if (!BindText(statement, 1, key) || sqlite3_bind_int(statement, 2, value) != SQLITE_OK ||
        sqlite3_step(statement) != SQLITE_DONE) {
        LogFailure("write", key);
        return;
    }
    Known written;
    written.kind = Known::Kind::Int;
    written.number = value;
    known.emplace(std::string(key), std::move(written));
}

void PrefsDatabase::SetString(std::string_view key, std::string_view value) {
    sqlite3_stmt* statement = statements->setString;
    StatementReset reset{statement};
    Forget(key);
    if (!BindText(statement, 1, key) || !BindText(statement, 2, value) ||
        sqlite3_step(statement) != SQLITE_DONE) {
        LogFailure("write", key);
        return;
    }
    Known written;
    written.kind = Known::Kind::String;
    written.text = value;
    known.emplace(std::string(key), std::move(written));
}

void PrefsDatabase::DeleteKey(std::string_view key) {
    sqlite3_stmt* statement = statements->deleteKey;
    StatementReset reset{statement};
    Forget(key);
    if (!BindText(statement, 1, key) || sqlite3_step(statement) != SQLITE_DONE) LogFailure("delete", key);
}

void PrefsDatabase::DeleteAll() {
    sqlite3_stmt* statement = statements->deleteAll;
    StatementReset reset{statement};
    known.clear();
    if (sqlite3_step(statement) != SQLITE_DONE)
        Log::Error("PlayerPrefs: cannot delete all keys in " + name + ": " + sqlite3_errmsg(db));
}

} // namespace platform
