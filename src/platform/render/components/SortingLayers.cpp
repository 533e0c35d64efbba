/*
 * Holds the ordered list of sorting layer names and turns a name into its index and back. SetNames
 * replaces the whole list, and LoadFromSettings feeds it from the settings. SpriteRenderer stores
 * the version beside its cached layer value, so a new version sends it back to ValueOf.
 */
#include "platform/render/components/SortingLayers.h"

#include "platform/resources/Settings.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<std::string>& List() {
    static std::vector<std::string> names{SortingLayers::DefaultName};
    return names;
}

// Starts at 1 while a renderer's layerStamp starts at 0, so a renderer's first look-up misses its
// cache.
unsigned listVersion = 1;

} // namespace

void SortingLayers::SetNames(std::vector<std::string> names) {
    std::vector<std::string> unique;
    // Empty names and repeats are dropped, the first place winning: "Back", "", "Back", "Front"
    // ends as "Default", "Back", "Front".
    for (auto& name : names)
        if (!name.empty() && std::find(unique.begin(), unique.end(), name) == unique.end())
            unique.push_back(std::move(name));
    if (std::find(unique.begin(), unique.end(), DefaultName) == unique.end())
        unique.insert(unique.begin(), DefaultName);
    List() = std::move(unique);
    ++listVersion;
}

void SortingLayers::LoadFromSettings() {
    SetNames(Settings::GetStrings("sortingLayers"));
}

const std::vector<std::string>& SortingLayers::Names() {
    return List();
}

int SortingLayers::ValueOf(std::string_view name) {
    const auto& names = List();
    auto it = std::find(names.begin(), names.end(), name);
    return it == names.end() ? -1 : static_cast<int>(it - names.begin());
}

std::string_view SortingLayers::NameOf(int value) {
    const auto& names = List();
    return value >= 0 && value < static_cast<int>(names.size()) ? std::string_view(names[value])
                                                                : std::string_view();
}

unsigned SortingLayers::Version() {
    return listVersion;
}

} // namespace platform
