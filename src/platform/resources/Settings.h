#pragma once

#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Values of resources/settings.json: the object layers, tags, the scenes in build order and their
// aliases, and whatever other parts of the game keep there (deployment settings). A missing or malformed
// file is reported and the game goes on with the defaults; a malformed entry keeps its default alone.
class Settings {
public:
    // Replaces the current values; also sets the layer names and tags.
    static bool Load(const std::filesystem::path& file);
    static void Reset();

    static const nlohmann::json& Values();
    // A value by dotted key ("ads.rewardedUnit"); nullptr when absent.
    static const nlohmann::json* Find(std::string_view key);
    // The fallback when the key is absent or holds another kind of value (the latter with a warning).
    static std::string GetString(std::string_view key, std::string fallback = {});
    static int GetInt(std::string_view key, int fallback = 0);
    static double GetNumber(std::string_view key, double fallback = 0);
    static bool GetBool(std::string_view key, bool fallback = false);
    static std::vector<std::string> GetStrings(std::string_view key);

    static std::vector<std::string> Scenes();
    static std::vector<std::pair<std::string, std::string>> SceneAliases(); // alias -> scene
};

} // namespace platform
