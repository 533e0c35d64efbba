/*
 * Chooses the folder for saved data and creates it when it is needed. Resolve goes through the
 * candidates in order on each call, and Path adds the creation step. An explicit choice and the
 * last folder created are kept in one state shared by the whole process, which has no lock of its
 * own.
 */
#include "platform/storage/DataFolder.h"

#include "platform/core/Log.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace platform {
namespace {

struct DataFolderState {
    std::optional<std::filesystem::path> explicitPath;
    std::optional<std::filesystem::path> created;
};

DataFolderState& State() {
    static DataFolderState state;
    return state;
}

std::optional<std::filesystem::path> Environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return std::nullopt;
    return std::filesystem::path(value);
}

std::filesystem::path HomeFolder() {
    if (auto home = Environment("HOME")) return *home;
    // The account database stands in when HOME is unset or empty.
    if (const passwd* entry = getpwuid(getuid()); entry != nullptr && entry->pw_dir != nullptr)
        return entry->pw_dir;
    return std::filesystem::current_path();
}

} // namespace

void DataFolder::Set(const std::filesystem::path& path) {
    auto& state = State();
    if (path.empty()) {
        state.explicitPath.reset();
        return;
    }
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    // If the absolute form cannot be worked out, the path is kept as given rather than dropped.
    state.explicitPath = ec ? path : absolute;
}

void DataFolder::Reset() {
    State().explicitPath.reset();
}

std::filesystem::path DataFolder::Resolve() {
    if (auto& explicitPath = State().explicitPath) return *explicitPath;
    if (auto fromEnvironment = Environment("LASTEVAC_DATA_DIR")) return *fromEnvironment;
    // A relative XDG_DATA_HOME is invalid by the XDG rules and must be ignored.
    if (auto xdg = Environment("XDG_DATA_HOME"); xdg && xdg->is_absolute()) return *xdg / "lastevac";
    return HomeFolder() / ".local" / "share" / "lastevac";
}

std::filesystem::path DataFolder::Path() {
    auto path = Resolve();
    auto& state = State();
    // An empty optional differs from any path, so the first call creates the folder, and so does
    // the first call after the choice changes. A failure leaves created alone, so the next call
    // tries again.
    if (state.created != path) {
        std::error_code ec;
        std::filesystem::create_directories(path, ec);
        if (ec)
            Log::Error("cannot create the data folder " + path.string() + ": " + ec.message());
        else
            state.created = path;
    }
    return path;
}

} // namespace platform
