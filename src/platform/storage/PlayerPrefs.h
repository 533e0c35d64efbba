#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// The player's persistent key-value store. Every call reads or writes the store at once; a
// write is its own transaction and is on its way to disk when the call returns. Until Open is
// called (and after Close) the store lives in memory, so game code can be tested without files.
// Failures are logged, never thrown: a read that fails gives the default.
class PlayerPrefs {
public:
    PlayerPrefs() = delete;

    // Opens <directory>/prefs.sqlite3 (creating both as needed). A broken store is moved
    // aside and replaced by an empty one; a sound store that cannot be written is read into
    // memory. Returns false when progress can only be kept in memory for this run.
    static bool Open(const std::filesystem::path& directory);
    static void Close();

    // Absent keys and keys holding the other type give the default; nothing is written.
    static int GetInt(std::string_view key, int defaultValue = 0);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);

    static void SetInt(std::string_view key, int value);
    static void SetString(std::string_view key, std::string_view value);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    static constexpr const char* fileName = "prefs.sqlite3";
};

} // namespace platform
