/*
 * Gathers what the rig sheet shows: which rigs exist, which animation sets play on them and what
 * their art lacks. ReadRigSheet lists the JSON names below the animation root, loads the sets
 * once, then matches each rig by file name to a controller and turns every set sharing that
 * controller into a row. Two checks, for sprites the library lacks and for curves on unknown
 * parts, compare the rig's part tree with the library and the clips. Their texts go both to the
 * rows and to the log.
 */
#include "RigCatalog.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Log.h"
#include "platform/render/art/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <utility>

namespace preview {

using namespace platform;
namespace fs = std::filesystem;

namespace {

constexpr const char* RigFolder = "Rigs";

// Library names ("Guns/Launcher") of the JSON files below `folder`, sorted; `skip` is left out.
std::vector<std::string> LibraryNames(const fs::path& root, const fs::path& folder, const std::string& skip) {
    std::vector<std::string> names;
    std::error_code ec;
    // A folder that cannot be opened sets `ec` and gives an empty list; an error during the walk
    // ends it with the names found so far.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (it->is_directory() && !skip.empty() && it->path().filename() == skip) {
            // Without this the walk would pass over the folder's own entry but still go down into
            // it.
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || it->path().extension() != ".json") continue;
        // Names are relative to `root`, not to `folder`: root/Rigs/Soldier.json becomes
        // "Rigs/Soldier".
        names.push_back(fs::relative(it->path(), root).replace_extension().generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

void CollectPaths(const std::vector<RigPartDefinition>& parts, const std::string& prefix,
                  std::vector<std::string>& out) {
    for (const RigPartDefinition& part : parts) {
        std::string path = prefix.empty() ? part.name : prefix + "/" + part.name;
        out.push_back(path);
        CollectPaths(part.children, path, out);
    }
}

// Groups part paths by the sprite they use. A vector with a linear search, rather than a map,
// keeps the sprites in the order the tree first uses them.
void CollectSprites(const std::vector<RigPartDefinition>& parts, const std::string& prefix,
                    std::vector<std::pair<std::string, std::vector<std::string>>>& out) {
    for (const RigPartDefinition& part : parts) {
        std::string path = prefix.empty() ? part.name : prefix + "/" + part.name;
        if (!part.sprite.empty()) {
            auto it =
                std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == part.sprite; });
            // The insertion may move the vector's storage, so `it` has to come from its result.
            if (it == out.end()) it = out.insert(out.end(), {part.sprite, {}});
            it->second.push_back(path);
        }
        CollectSprites(part.children, path, out);
    }
}

std::string Joined(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ", ") + item;
    return out;
}

// A controller is its own Controller(); an override set returns the one it is made over. Addresses
// are compared, not contents.
bool IsController(const AnimationSet& set) {
    return &set.Controller() == &set;
}

// The clips of an override that differ from its base's, in the base's order.
std::vector<std::shared_ptr<const AnimationClip>> ReplacedClips(const AnimationSet& set) {
    // Clips are matched by index and compared by pointer: base {idle, walk, shoot} against {idle,
    // walk2, shoot} gives {walk2}. An index past the base's end counts as replaced.
    const auto& base = set.Controller().Clips();
    std::vector<std::shared_ptr<const AnimationClip>> out;
    for (std::size_t i = 0; i < set.Clips().size(); ++i)
        if (i >= base.size() || set.Clips()[i] != base[i]) out.push_back(set.Clips()[i]);
    return out;
}

void Report(const std::string& rigName, const std::vector<std::string>& problems) {
    for (const std::string& problem : problems) Log::Warning(rigName + ": " + problem);
}

} // namespace

std::vector<std::string> RigPartPaths(const RigDefinition& rig) {
    std::vector<std::string> out;
    CollectPaths(rig.parts, "", out);
    return out;
}

std::vector<std::string> MissingSprites(const RigDefinition& rig, const SpriteLibrary& sprites) {
    std::vector<std::pair<std::string, std::vector<std::string>>> used;
    CollectSprites(rig.parts, "", used);
    std::vector<std::string> out;
    for (const auto& [sprite, parts] : used)
        if (!sprites.Find(sprite)) out.push_back("no sprite '" + sprite + "' (" + Joined(parts) + ")");
    return out;
}

std::vector<std::string> UnknownKeyedParts(const RigDefinition& rig,
                                           const std::vector<std::shared_ptr<const AnimationClip>>& clips) {
    std::vector<std::string> paths = RigPartPaths(rig);
    std::set<std::string> known(paths.begin(), paths.end());
    std::vector<std::string> out;
    for (const auto& clip : clips) {
        if (!clip) continue;
        // Fresh for each clip: two curves on one unknown part give one line, but a second clip
        // keying the same part gets its own. Curves with an empty path are not checked.
        std::set<std::string> reported;
        for (const ClipCurve& curve : clip->curves)
            if (!curve.path.empty() && !known.contains(curve.path) && reported.insert(curve.path).second)
                out.push_back("clip '" + clip->name + "' keys '" + curve.path +
                              "', which the rig does not have");
    }
    return out;
}

RigSheet ReadRigSheet(const SpriteLibrary& sprites, const GunLooks& looks) {
    RigSheet sheet;
    const fs::path& root = AnimationLibrary::Root();
    std::vector<std::string> rigNames = LibraryNames(root, root / RigFolder, "");
    std::vector<std::string> setNames = LibraryNames(root, root, RigFolder);

    // Runs parallel to `setNames` and `used`. A set that failed to load stays as a null entry, so
    // the indices keep matching.
    std::vector<std::shared_ptr<const AnimationSet>> sets;
    for (const std::string& name : setNames) sets.push_back(AnimationLibrary::LoadController(name));
    std::vector<bool> used(sets.size(), false);

    for (const std::string& rigName : rigNames) {
        auto rig = AnimationLibrary::LoadRig(rigName);
        if (!rig) {
            sheet.notes.push_back(rigName + " cannot be read (see the log)");
            continue;
        }
        ++sheet.rigCount;
        std::vector<std::string> missing = MissingSprites(*rig, sprites);
        Report(rigName, missing);

        // "Rigs/Soldier" looks for a set named exactly "Soldier", so a set in a subfolder, such as
        // "Guns/Soldier", does not match. The extension is already gone, so filename() keeps a
        // name with a dot whole.
        std::string stem = fs::path(rigName).filename().string();
        auto own = std::find(setNames.begin(), setNames.end(), stem);
        const AnimatorController* controller = nullptr;
        if (own != setNames.end()) {
            std::size_t index = static_cast<std::size_t>(own - setNames.begin());
            // If the set of that name is itself an override, the rig takes the controller below
            // it.
            if (sets[index]) controller = &sets[index]->Controller();
        }

        // Where this rig's rows begin. Sets come in sorted order, so "Guns/Knife" is pushed before
        // "Soldier" is reached; inserting the controller's row at this index still puts it first.
        std::size_t firstRow = sheet.rows.size();
        for (std::size_t i = 0; controller && i < sets.size(); ++i) {
            if (!sets[i] || &sets[i]->Controller() != controller) continue;
            used[i] = true;
            RigSheetRow row;
            row.rigName = rigName;
            row.setName = setNames[i];
            row.rig = rig;
            row.set = sets[i];
            row.clips = IsController(*sets[i]) ? sets[i]->Clips() : ReplacedClips(*sets[i]);
            row.problems = UnknownKeyedParts(*rig, row.clips);
            if (auto look = looks.find(row.setName); look != looks.end()) row.dress = look->second;
            Report(IsController(*sets[i]) ? rigName : rigName + " with " + row.setName, row.problems);
            // The controller's own row first, then the sets over it.
            if (IsController(*sets[i]))
                sheet.rows.insert(sheet.rows.begin() + static_cast<std::ptrdiff_t>(firstRow), std::move(row));
            else
                sheet.rows.push_back(std::move(row));
        }
        // Every rig that loads gets at least one row, which also makes `rows[firstRow]` below
        // valid.
        if (sheet.rows.size() == firstRow) {
            RigSheetRow row;
            row.rigName = rigName;
            row.rig = rig;
            sheet.rows.push_back(std::move(row));
            sheet.notes.push_back(rigName + " has no controller named '" + stem +
                                  "': shown in its rest pose");
        }
        // Missing sprites belong to the rig, not to a set, so they are listed once, on its first
        // row and ahead of the clip problems. They were logged above.
        auto& first = sheet.rows[firstRow].problems;
        first.insert(first.begin(), missing.begin(), missing.end());
    }
    // Only sets that loaded but matched no rig are noted here.
    for (std::size_t i = 0; i < sets.size(); ++i)
        if (sets[i] && !used[i])
            sheet.notes.push_back(setNames[i] + " plays on no rig under " + RigFolder + "/");
    return sheet;
}

} // namespace preview
