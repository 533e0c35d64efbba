/*
 * Turns a folder of gun templates into a table from animation set to hand pictures, and puts one
 * such list of pictures on a character. ReadGunLooks passes each JSON file to ReadTemplate, which
 * adds at most one entry; a later file with the same set replaces the earlier one. DressCharacter
 * does not use the table itself, so the caller picks the list.
 */
#include "GunLooks.h"

#include "platform/anim/RigPart.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/JsonDocument.h"

#include <fstream>
#include <sstream>

namespace preview {

using namespace platform;
namespace fs = std::filesystem;

namespace {

// The game's own defaults for the hands, used by every gun template that does not name its parts.
constexpr const char* FrontHandPath = "Image/Torso/ArmFront/Gun";
constexpr const char* BackHandPath = "Image/Torso/ArmBack/GunBack";

// The fallback covers a missing key or a value that is not a string. An empty string that is
// present comes back empty.
std::string Text(const nlohmann::json& entry, const char* key, const std::string& fallback = {}) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : fallback;
}

void ReadTemplate(const fs::path& file, GunLooks& looks) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto document = JsonDocument::Parse(text.str(), file.generic_string(), &error);
    if (!document) {
        Log::Warning(error);
        return;
    }
    auto components = document->Root().find("components");
    if (components == document->Root().end() || !components->is_array()) return;
    // The set and the pictures may stand in different components, in either order, so both are
    // collected over the loop and joined after it. If several components name a set, the last one
    // wins.
    std::string set;
    std::vector<DressedPart> parts;
    for (const nlohmann::json& entry : *components) {
        if (!entry.is_object()) continue;
        if (std::string played = Text(entry, "animationOverride"); !played.empty()) set = played;
        if (Text(entry, "type") != "GunInHand") continue;
        if (std::string front = Text(entry, "sprite"); !front.empty())
            parts.push_back({Text(entry, "handPath", FrontHandPath), front});
        if (std::string back = Text(entry, "secondSprite"); !back.empty())
            parts.push_back({Text(entry, "secondHandPath", BackHandPath), back});
    }
    // A template lacking either half adds nothing: without a set there is no key, without a
    // picture nothing to dress.
    if (!set.empty() && !parts.empty()) looks[set] = std::move(parts);
}

} // namespace

GunLooks ReadGunLooks(const fs::path& folder) {
    GunLooks looks;
    std::error_code ec;
    // The error code ends the loop instead of throwing when the folder cannot be opened or
    // advanced, so a missing folder gives an empty table.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file() && it->path().extension() == ".json") ReadTemplate(it->path(), looks);
    return looks;
}

// Changes only the listed parts. Pictures from an earlier call stay on parts that the new list
// does not name.
void DressCharacter(GameObject* character, const std::vector<DressedPart>& parts) {
    for (const DressedPart& dressed : parts) {
        Transform* found = character->transform()->Find(dressed.path);
        auto* part = found ? found->gameObject()->GetComponent<RigPart>() : nullptr;
        if (!part) continue;
        part->sprite = dressed.sprite;
        if (!found->gameObject()->activeSelf()) found->gameObject()->SetActive(true);
    }
}

} // namespace preview
