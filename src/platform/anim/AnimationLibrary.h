#pragma once

#include "platform/anim/AnimationSet.h"
#include "platform/anim/RigDefinition.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Controllers, animation sets and rigs read from JSON files under one folder (resources/Animations).
// A name is a path below that folder without ".json": "Soldier", "Guns/Rifle", "Rigs/Walker". Loads are
// cached, failures too (they are logged once, with the file name); SetRoot and ClearCache forget them.
class AnimationLibrary {
public:
    static void SetRoot(std::filesystem::path folder);
    static const std::filesystem::path& Root();

    // A controller, or an override set of a controller (a file with "base"); null when it cannot be read.
    static std::shared_ptr<const AnimationSet> LoadController(const std::string& name);
    static std::shared_ptr<const RigDefinition> LoadRig(const std::string& name);

    // The same readers over text in memory; `fileName` names the source in messages. Not cached; an
    // override's base is loaded from the library.
    static std::shared_ptr<const AnimationSet>
    ParseController(std::string_view json, const std::string& fileName, const std::string& name = {});
    static std::shared_ptr<const RigDefinition> ParseRig(std::string_view json, const std::string& fileName,
                                                         const std::string& name = {});

    static void ClearCache();
};

} // namespace platform
