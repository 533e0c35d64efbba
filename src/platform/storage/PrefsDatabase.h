#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// One SQLite connection holding the prefs table, with its statements prepared once.
// Failures are logged here; callers only see defaults.
//
// What has been read is remembered, so that a value the game asks for every frame (the equipped gun,
// the sound switches) costs a lookup in memory, not a query. Writes go to the store at once, as before,
// and keep the remembered value in step; the connection is the store's only writer while it is open.
class PrefsDatabase {
public:
    // Opens (or creates) the store at `file`. A file that is not a sound store is moved aside
    // to <file>.corrupt-<time> together with its -wal and -shm files and an empty store takes
    // its place. A sound store that cannot be written (read-only folder or file, full disk) is
    // read into memory instead: the game sees its progress, and what changes stays in memory.
    // Returns nullptr only when the file can be neither used nor read.
    static std::unique_ptr<PrefsDatabase> OpenFile(const std::filesystem::path& file);
    static std::unique_ptr<PrefsDatabase> OpenMemory();

    ~PrefsDatabase();
    PrefsDatabase(const PrefsDatabase&) = delete;
    PrefsDatabase& operator=(const PrefsDatabase&) = delete;

    // Empty when the key is absent or holds the other type.
    std::optional<int> GetInt(std::string_view key);
    std::optional<std::string> GetString(std::string_view key);
    bool HasKey(std::string_view key);

    void SetInt(std::string_view key, int value);
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();

    const std::string& Name() const { return name; }
    // False when writes stay in memory (an in-memory store, or a copy of a store that cannot be written).
    bool Saves() const { return saves; }

private:
    struct Statements;
    struct OpenResult;

    PrefsDatabase(sqlite3* db, std::string name);
    static OpenResult TryOpen(const std::string& location, bool inMemory);
    static OpenResult ReadIntoMemory(const std::filesystem::path& file);
    bool Prepare(std::string& error);
    int StepLookup(std::string_view key); // leaves the lookup statement on its row; the caller resets it
    void LogFailure(std::string_view action, std::string_view key);

    // A key as last read or written: absent, an int or a string.
    struct Known {
        enum class Kind { Absent, Int, String, Other } kind = Kind::Absent;
        int number = 0;
        std::string text;
    };
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    const Known& Look(std::string_view key);
    void Forget(std::string_view key);

    sqlite3* db;
    std::string name;
    std::unordered_map<std::string, Known, KeyHash, std::equal_to<>> known;
    std::unique_ptr<Statements> statements;
    bool saves = false;
};

} // namespace platform
