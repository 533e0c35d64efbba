/*
 * Puts a static face on a single PrefsDatabase held in a function-local state. Calls get the store
 * through Database(), which creates one in memory when none is open, so reads and writes work
 * before Open, after Close and after a failed Open. Changes are also announced to WebStorage.
 */
#include "platform/storage/PlayerPrefs.h"

#include "platform/core/Log.h"
#include "platform/storage/PrefsDatabase.h"
#include "platform/storage/WebStorage.h"

#include <memory>
#include <system_error>

namespace platform {
namespace {

struct PrefsState {
    std::unique_ptr<PrefsDatabase> database;
    bool memoryFailed = false; // tried once; retrying every call would flood the log
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// Returns nullptr only when the memory store could not be created either; callers then fall back
// to defaults or drop the write.
PrefsDatabase* Database() {
    auto& state = State();
    if (!state.database && !state.memoryFailed) {
        state.database = PrefsDatabase::OpenMemory();
        state.memoryFailed = !state.database;
    }
    return state.database.get();
}

} // namespace

// The previous store is closed first, so it is gone even when opening the new one fails.
bool PlayerPrefs::Open(const std::filesystem::path& directory) {
    Close();
    std::error_code ec;
    std::filesystem::create_directories(directory, ec);
    if (ec) {
        Log::Error("PlayerPrefs: cannot create the folder " + directory.string() + ": " + ec.message() +
                   "; progress is kept in memory only");
        return false;
    }
    State().database = PrefsDatabase::OpenFile(directory / fileName);
    // A store that was merely copied into memory is usable but does not save, so it gives false as
    // well.
    return State().database != nullptr && State().database->Saves();
}

// Clearing the flag lets the next access try a memory store again. Values held only in memory are
// lost.
void PlayerPrefs::Close() {
    auto& state = State();
    state.database.reset();
    state.memoryFailed = false;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    auto* database = Database();
    if (database == nullptr) return defaultValue;
    // The optional is empty for an absent key, a value of the other type and a failed read alike.
    return database->GetInt(key).value_or(defaultValue);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto* database = Database();
    if (database == nullptr) return std::string(defaultValue);
    if (auto value = database->GetString(key)) return std::move(*value);
    return std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto* database = Database();
    return database != nullptr && database->HasKey(key);
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    if (auto* database = Database()) database->SetInt(key, value);
    // The database call returns no result, so the note is made whether or not the write succeeded.
    WebStorage::NoteWrite();
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (auto* database = Database()) database->SetString(key, value);
    WebStorage::NoteWrite();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (auto* database = Database()) database->DeleteKey(key);
    WebStorage::NoteWrite();
}

void PlayerPrefs::DeleteAll() {
    if (auto* database = Database()) database->DeleteAll();
    WebStorage::NoteWrite();
}

} // namespace platform
