/*
 * Builds the gun roster by scanning Prefabs/Guns for .json files, then loads and instantiates them
 * by those names, leaving out any that fail.
 */
#include "player/GunTemplates.h"

#include "platform/resources/Instantiate.h"
#include "platform/resources/Resources.h"

#include <algorithm>
#include <filesystem>

std::vector<std::string> GunTemplateNames() {
    std::vector<std::string> names;
    std::error_code ec;
    // Passing the error code makes a folder that cannot be opened give an empty list instead of an
    // exception.
    for (const auto& entry :
         std::filesystem::directory_iterator(platform::Resources::Root() / "Prefabs" / "Guns", ec))
        if (entry.path().extension() == ".json")
            names.push_back("Prefabs/Guns/" + entry.path().stem().string());
    // Directory iteration order is unspecified.
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<platform::GameObject*> InstantiateEveryGun() {
    std::vector<platform::GameObject*> copies;
    for (const auto& name : GunTemplateNames())
        if (auto gunTemplate = platform::Resources::Load(name))
            if (platform::GameObject* copy = platform::Instantiate(*gunTemplate)) copies.push_back(copy);
    return copies;
}
