#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace platform {

// Kinds of named assets that fields refer to; the layers that own them may add more.
namespace AssetKind {
inline constexpr std::string_view Sprite = "sprite";
inline constexpr std::string_view AudioClip = "audio clip";
inline constexpr std::string_view Font = "font";
inline constexpr std::string_view AnimatorController = "animator controller";
} // namespace AssetKind

// Lets the layers that own assets (sprites, sounds) tell the template loader which names exist, so a
// misspelt name is reported with its file and line. Kinds without a checker accept every name.
class AssetCatalog {
public:
    using Checker = std::function<bool(std::string_view name)>;

    static void SetChecker(std::string_view kind, Checker checker);
    static void RemoveChecker(std::string_view kind);
    static bool IsKnown(std::string_view kind, std::string_view name);
};

} // namespace platform
