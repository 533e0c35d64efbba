#pragma once

#include <filesystem>

namespace platform {

// Where the player's progress lives. An explicit folder (the app's --data-dir) wins over
// LASTEVAC_DATA_DIR, which wins over $XDG_DATA_HOME/lastevac, then ~/.local/share/lastevac.
class DataFolder {
public:
    DataFolder() = delete;

    // A relative path is taken against the current folder now, so a later change of the
    // current folder cannot move the player's data. An empty path is the same as Reset().
    static void Set(const std::filesystem::path& path);
    static void Reset();

    // Creates the folder the first time it is asked for; a folder that cannot be created is
    // logged and still returned, so the caller's own file operation reports the failure.
    static std::filesystem::path Path();

    // The folder Path() would give, without creating it.
    static std::filesystem::path Resolve();
};

} // namespace platform
