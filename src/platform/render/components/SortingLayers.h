#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The named sorting layers, drawn in list order before sorting orders are compared: a sprite on a later
// layer is drawn over every sprite of an earlier one. The list comes from "sortingLayers" in
// resources/settings.json; "Default" always exists (first unless the list places it), so the game runs
// without the entry.
class SortingLayers {
public:
    static constexpr const char* DefaultName = "Default";

    // Replaces the list; "Default" is put first when missing. Names keep the order given.
    static void SetNames(std::vector<std::string> names);
    // Reads "sortingLayers" from the loaded settings (the default list when absent).
    static void LoadFromSettings();
    static const std::vector<std::string>& Names();

    // The layer's value (its place in the list); -1 for an unknown name.
    static int ValueOf(std::string_view name);
    // "" for a value outside the list.
    static std::string_view NameOf(int value);
    // Grows whenever the list changes, so renderers know when to look their layer up again.
    static unsigned Version();
};

} // namespace platform
