/*
 * Resolves names to JSON files under one root folder, parses them and keeps the results in maps
 * shared by the whole process. LoadController and LoadRig check their map first, then read the
 * file, parse it and store the result, null included. An override set sends its base name back
 * through LoadController, so loading recurses and `loading` tracks the names still in progress.
 * The Parse functions take text directly and skip the maps for their own result.
 */
#include "platform/anim/AnimationLibrary.h"

#include "platform/anim/AnimationParsers.h"
#include "platform/core/Log.h"

#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

namespace platform {
namespace {

struct LibraryState {
    std::filesystem::path root;
    std::map<std::string, std::shared_ptr<const AnimationSet>, std::less<>> sets;
    std::map<std::string, std::shared_ptr<const RigDefinition>, std::less<>> rigs;
    std::set<std::string, std::less<>> loading; // sets being read, to catch a base that names itself
};

// Built on first use, so code that runs during static initialisation elsewhere can already load.
LibraryState& State() {
    static LibraryState state;
    return state;
}

// Names come from data files: keep them inside the folder.
bool IsSafeName(const std::string& name) {
    if (name.empty()) return false;
    std::filesystem::path path(name);
    // On Windows "C:x" has a root name without being absolute, hence both tests.
    if (path.is_absolute() || path.has_root_name()) return false;
    // Compares whole path parts: "../Soldier" is refused, while "a..b" passes.
    for (const auto& part : path)
        if (part == "..") return false;
    return true;
}

// Sets `fileName` only once the root and the name have passed their checks.
std::optional<std::string> ReadFile(const std::string& name, std::string& fileName) {
    auto& state = State();
    if (state.root.empty()) {
        Log::Error("animation '" + name + "' cannot be loaded: the animation folder is not set");
        return std::nullopt;
    }
    if (!IsSafeName(name)) {
        Log::Error("animation name '" + name + "' does not name a file inside the animation folder");
        return std::nullopt;
    }
    // Appends the extension rather than replacing one, so "v1.2" becomes "v1.2.json".
    std::filesystem::path path = state.root / (name + ".json");
    fileName = path.string();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("animation file '" + fileName + "' cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The reader keeps a reference to the document, so the document must stay alive until parsing
// ends.
std::shared_ptr<const AnimationSet> ParseSetText(std::string_view text, const std::string& fileName,
                                                 const std::string& name) {
    auto document = AnimationFileReader::ParseText(text, fileName);
    if (!document) return nullptr;
    AnimationFileReader reader(*document);
    return AnimationParsers::ParseAnimationSet(document->Root(), reader, name,
                                               &AnimationLibrary::LoadController);
}

} // namespace

// Clears first, since a cached name would otherwise keep giving the file from the old folder.
void AnimationLibrary::SetRoot(std::filesystem::path folder) {
    ClearCache();
    State().root = std::move(folder);
}

const std::filesystem::path& AnimationLibrary::Root() {
    return State().root;
}

// Sets and rigs that callers still hold stay alive through their shared pointers.
void AnimationLibrary::ClearCache() {
    State().sets.clear();
    State().rigs.clear();
}

std::shared_ptr<const AnimationSet> AnimationLibrary::LoadController(const std::string& name) {
    auto& state = State();
    if (auto it = state.sets.find(name); it != state.sets.end()) return it->second;
    // If A has base B and B has base A, the second request for A finds it here and gets null
    // instead of recursing without end.
    if (state.loading.count(name)) {
        Log::Error("animation set '" + name + "' is its own base");
        return nullptr;
    }
    std::string fileName;
    std::shared_ptr<const AnimationSet> set;
    if (auto text = ReadFile(name, fileName)) {
        state.loading.insert(name);
        set = ParseSetText(*text, fileName, name);
        state.loading.erase(name);
    }
    // Looked up afresh, as loading a base adds entries to the same map meanwhile.
    state.sets[name] = set;
    return set;
}

std::shared_ptr<const RigDefinition> AnimationLibrary::LoadRig(const std::string& name) {
    auto& state = State();
    if (auto it = state.rigs.find(name); it != state.rigs.end()) return it->second;
    std::string fileName;
    std::shared_ptr<const RigDefinition> rig;
    if (auto text = ReadFile(name, fileName)) rig = ParseRig(*text, fileName, name);
    state.rigs[name] = rig;
    return rig;
}

std::shared_ptr<const AnimationSet> AnimationLibrary::ParseController(std::string_view json,
                                                                      const std::string& fileName,
                                                                      const std::string& name) {
    return ParseSetText(json, fileName, name.empty() ? fileName : name);
}

std::shared_ptr<const RigDefinition>
AnimationLibrary::ParseRig(std::string_view json, const std::string& fileName, const std::string& name) {
    auto document = AnimationFileReader::ParseText(json, fileName);
    if (!document) return nullptr;
    AnimationFileReader reader(*document);
    return AnimationParsers::ParseRig(document->Root(), reader, name.empty() ? fileName : name);
}

} // namespace platform
