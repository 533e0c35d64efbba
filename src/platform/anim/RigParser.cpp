/*
 * Turns rig JSON into a RigDefinition, using the reader both to fetch typed fields and to collect
 * errors with their location. Parsing carries on after a bad field so that one run can report
 * several problems, and ParseRig discards the result at the end if the reader has failed.
 */
#include "platform/anim/AnimationParsers.h"

#include <nlohmann/json.hpp>

namespace platform::AnimationParsers {
namespace {

using Json = AnimationFileReader::Json;
using R = AnimationFileReader;

// An empty location means the top level, where the list is called "parts"; at any deeper level it
// is "children". The recursion passes each part's own location down, so errors name the nested
// entry.
void ParseParts(const Json& owner, R& reader, const std::string& where, std::vector<RigPartDefinition>& out) {
    const Json* list = reader.Array(owner, where.empty() ? "parts" : "children", where);
    if (!list) return;
    std::string listWhere = R::Join(where, where.empty() ? "parts" : "children");
    for (size_t i = 0; i < list->size(); ++i) {
        std::string at = R::Index(listWhere, i);
        const Json& p = (*list)[i];
        if (!reader.ExpectObject(p, at)) continue;
        reader.CheckKeys(p, at,
                         {"name", "sprite", "position", "rotation", "scale", "sortingOffset", "pivot",
                          "color", "active", "children"});
        RigPartDefinition part;
        part.name = reader.String(p, "name", at, true);
        if (part.name.find('/') != std::string::npos)
            reader.Error(R::Join(at, "name"), "a part name cannot contain '/' (it separates clip paths)");
        part.sprite = reader.String(p, "sprite", at);
        part.position = reader.Pair(p, "position", {}, at);
        part.rotation = reader.Number(p, "rotation", 0, at);
        part.scale = reader.Pair(p, "scale", {1, 1}, at);
        part.sortingOffset = reader.Integer(p, "sortingOffset", 0, at);
        // Tested first so that a missing pivot leaves the optional empty, which is different from
        // an explicit centre of 0.5, 0.5.
        if (p.contains("pivot")) part.pivot = reader.Pair(p, "pivot", {0.5f, 0.5f}, at);
        part.color = reader.ColorValue(p, "color", Color::White(), at);
        part.active = reader.Bool(p, "active", true, at);
        ParseParts(p, reader, at, part.children);
        // Clip paths find the first child of a name, so a second one could never be animated.
        for (const auto& sibling : out)
            if (!part.name.empty() && sibling.name == part.name)
                reader.Error(at, "part '" + part.name + "' has a sibling of the same name");
        // Appended after the sibling check, so a part is never compared with itself. Only this
        // list is searched: the same name under two different parents is accepted.
        out.push_back(std::move(part));
    }
}

} // namespace

std::shared_ptr<const RigDefinition> ParseRig(const Json& json, R& reader, const std::string& name) {
    if (!reader.ExpectObject(json, "")) return nullptr;
    reader.CheckKeys(json, "", {"name", "parts"});
    auto rig = std::make_shared<RigDefinition>();
    rig->name = reader.String(json, "name", "");
    // The caller's name is the fallback for a file that does not name its rig.
    if (rig->name.empty()) rig->name = name;
    // Reported here because ParseParts just returns when it gets no list.
    if (!json.contains("parts")) reader.Error("", "missing field 'parts'");
    ParseParts(json, reader, "", rig->parts);
    // One error anywhere in the tree rejects the whole rig, so callers never receive a partial
    // one.
    if (reader.Failed()) return nullptr;
    return rig;
}

} // namespace platform::AnimationParsers
