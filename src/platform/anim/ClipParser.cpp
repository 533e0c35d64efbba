/*
 * Turns the JSON of one clip into an AnimationClip. Curves are read first and events second,
 * because the default length is the latest time found in either; events are added last, once they
 * can be checked against that length. Most problems are reported to the reader and parsing goes
 * on, so one run can show several. A clip returned here may therefore still have errors, and
 * callers have to ask the reader before using it.
 */
#include "platform/anim/AnimationParsers.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform::AnimationParsers {
namespace {

using Json = AnimationFileReader::Json;

// A property name of the file and the curves it expands into (vectors and colours key several at once).
struct PropertyTarget {
    ClipProperty property;
    std::string channel;
};

// Exact names are tried before the "local" prefix is refused, so a single property that
// PropertyFromName knows still passes. On failure out is left untouched.
bool ResolveProperty(const std::string& name, std::vector<PropertyTarget>& out) {
    // The order of targets is the order of values in a key: [0.5, 2, 3] sets X to 2 and Y to 3 at
    // time 0.5.
    if (name == "localPosition") {
        out = {{ClipProperty::PositionX, {}}, {ClipProperty::PositionY, {}}};
    } else if (name == "localScale") {
        out = {{ClipProperty::ScaleX, {}}, {ClipProperty::ScaleY, {}}};
    } else if (name == "color") {
        out = {{ClipProperty::Channel, "color.r"},
               {ClipProperty::Channel, "color.g"},
               {ClipProperty::Channel, "color.b"},
               {ClipProperty::Channel, "color.a"}};
    } else if (auto known = AnimationClip::PropertyFromName(name)) {
        out = {{*known, {}}};
    } else if (name.rfind("local", 0) == 0 || name.empty()) {
        // Transform properties beyond these are not animated in a 2D rig; a typo must not become a channel.
        return false;
    } else {
        // Everything else becomes a channel that carries the file's own name.
        out = {{ClipProperty::Channel, name}};
    }
    return true;
}

// Adds one curve per target to the clip and raises lastTime to the latest key time; it never
// lowers it.
void ParseCurve(const Json& json, AnimationFileReader& reader, const std::string& where, AnimationClip& clip,
                float& lastTime) {
    if (!reader.ExpectObject(json, where)) return;
    reader.CheckKeys(json, where, {"path", "property", "interpolation", "keys"});
    std::string path = reader.String(json, "path", where);
    std::string property = reader.String(json, "property", where, true);
    std::vector<PropertyTarget> targets;
    // An empty name skips this step and leaves targets empty, which ends the work below after the
    // other fields have been read.
    if (!property.empty() && !ResolveProperty(property, targets)) {
        reader.Error(AnimationFileReader::Join(where, "property"), "unknown property '" + property + "'");
        return;
    }
    std::string mode = reader.String(json, "interpolation", where);
    // Linear also stands in after an unknown mode is reported, so the keys still get checked.
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    if (mode == "step") {
        interpolation = CurveInterpolation::Step;
    } else if (!mode.empty() && mode != "linear") {
        reader.Error(AnimationFileReader::Join(where, "interpolation"),
                     "expected \"linear\" or \"step\", not '" + mode + "'");
    }
    const Json* keys = reader.Array(json, "keys", where, true);
    if (!keys || targets.empty()) return;
    if (keys->empty()) {
        reader.Error(AnimationFileReader::Join(where, "keys"), "a curve needs at least one key");
        return;
    }

    // The file stores rows, one per key, while each curve needs its own list. For "color", [0, 1,
    // 0.5, 0, 1] puts one keyframe at time 0 into each of four columns.
    std::vector<std::vector<Keyframe>> columns(targets.size());
    const std::string keysWhere = AnimationFileReader::Join(where, "keys");
    for (size_t i = 0; i < keys->size(); ++i) {
        const Json& key = (*keys)[i];
        // A key holds the time plus one number per target, so 3 entries for "localScale" and 2 for
        // a single property. A malformed key is reported and left out.
        bool ok = key.is_array() && key.size() == targets.size() + 1 &&
                  std::all_of(key.begin(), key.end(), [](const Json& v) { return v.is_number(); });
        if (!ok) {
            reader.Error(AnimationFileReader::Index(keysWhere, i), "expected [time, " +
                                                                       std::to_string(targets.size()) +
                                                                       " value(s)] for '" + property + "'");
            continue;
        }
        float time = key[0].get<float>();
        // A negative time is reported, but the key is still stored.
        if (time < 0) reader.Error(AnimationFileReader::Index(keysWhere, i), "key time is negative");
        lastTime = std::max(lastTime, time);
        for (size_t c = 0; c < targets.size(); ++c) columns[c].push_back({time, key[c + 1].get<float>()});
    }
    for (size_t c = 0; c < targets.size(); ++c) {
        // An on/off flag has no in-between.
        auto curveMode =
            targets[c].property == ClipProperty::Active ? CurveInterpolation::Step : interpolation;
        clip.AddCurve(path, targets[c].property, AnimationCurve(std::move(columns[c]), curveMode),
                      targets[c].channel);
    }
}

} // namespace

// Returns null just for JSON that is not an object. The name may come back empty, since ParseClips
// demands one while ParseOverride fills it in.
std::shared_ptr<AnimationClip> ParseClip(const Json& json, AnimationFileReader& reader,
                                         const std::string& where) {
    if (!reader.ExpectObject(json, where)) return nullptr;
    // "replaces" is accepted here but read by ParseOverride.
    reader.CheckKeys(json, where, {"name", "replaces", "length", "loop", "events", "curves"});
    auto clip = std::make_shared<AnimationClip>();
    clip->name = reader.String(json, "name", where);
    clip->loop = reader.Bool(json, "loop", false, where);

    float lastTime = 0;
    if (const Json* curves = reader.Array(json, "curves", where)) {
        for (size_t i = 0; i < curves->size(); ++i)
            ParseCurve((*curves)[i], reader,
                       AnimationFileReader::Index(AnimationFileReader::Join(where, "curves"), i), *clip,
                       lastTime);
    }
    // Events wait here with their place in the file, so a late range error can still point at the
    // right entry.
    struct PendingEvent {
        float time;
        std::string function;
        std::string where;
    };
    std::vector<PendingEvent> events;
    if (const Json* list = reader.Array(json, "events", where)) {
        for (size_t i = 0; i < list->size(); ++i) {
            std::string at = AnimationFileReader::Index(AnimationFileReader::Join(where, "events"), i);
            const Json& e = (*list)[i];
            if (!reader.ExpectObject(e, at)) continue;
            reader.CheckKeys(e, at, {"time", "function"});
            float time = reader.Number(e, "time", 0, at, true);
            std::string function = reader.String(e, "function", at, true);
            // An event without a function is dropped before its time can stretch the clip.
            if (function.empty()) continue;
            lastTime = std::max(lastTime, time);
            events.push_back({time, std::move(function), std::move(at)});
        }
    }

    // Without a length the clip ends at its last key or event.
    clip->length = reader.Number(json, "length", lastTime, where);
    if (clip->length < 0) reader.Error(AnimationFileReader::Join(where, "length"), "length is negative");
    // Both ends count as inside. With keys up to 1.5 and an event at 2 the default length is 2 and
    // the event fits; a stated length of 1 rejects it.
    for (auto& e : events) {
        if (e.time < 0 || e.time > clip->length) {
            reader.Error(e.where, "event time " + AnimationFileReader::Format(e.time) +
                                      " is outside the clip (0 to " +
                                      AnimationFileReader::Format(clip->length) + ")");
            continue;
        }
        clip->AddEvent(e.time, std::move(e.function));
    }
    return clip;
}

} // namespace platform::AnimationParsers
