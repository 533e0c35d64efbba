/*
 * Keeps the game's settings as one JSON object and answers typed lookups by dotted key. Load
 * parses the file, drops malformed engine entries from a copy of its root, stores the copy beside
 * the untouched document, and then pushes layer names and tags out to LayerMask and Tags. The
 * getters search the copy through Find; the document serves only to show where a value of the
 * wrong kind was written. Values and document are shared by the whole process and are replaced
 * together by Load and Reset.
 */
#include "platform/resources/Settings.h"

#include "platform/core/Log.h"
#include "platform/physics/LayerMask.h"
#include "platform/resources/JsonDocument.h"
#include "platform/resources/Tags.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

namespace platform {

using nlohmann::json;

namespace {

// Find returns pointers into this object, so they must not be kept across a Load or Reset.
json& TheValues() {
    static json values = json::object();
    return values;
}

// The file the values came from, kept so that a value read later as the wrong kind can be shown where
// it is written.
std::optional<JsonDocument>& TheDocument() {
    static std::optional<JsonDocument> document;
    return document;
}

// An empty array passes.
bool IsStringList(const json& value) {
    if (!value.is_array()) return false;
    for (auto& entry : value)
        if (!entry.is_string()) return false;
    return true;
}

// Entries the engine itself reads are checked here; a bad one is dropped so its default holds.
void CheckKnownEntries(const JsonDocument& document, json& values) {
    const json& root = document.Root();
    // Positions come from the document while the erase hits the copy, so `root` and the references
    // into it stay valid during the checks.
    auto drop = [&](const char* key, const std::string& problem) {
        Log::Error(document.Where(root[key]) + key + ": " + problem);
        values.erase(key);
    };
    if (root.contains("layers")) {
        const json& layers = root["layers"];
        // The limit matches the 32 layers that Apply names.
        if (!IsStringList(layers) || layers.size() > 32)
            drop("layers", "expected an array of up to 32 layer names");
    }
    if (root.contains("tags") && !IsStringList(root["tags"])) drop("tags", "expected an array of tag names");
    if (root.contains("scenes") && !IsStringList(root["scenes"]))
        drop("scenes", "expected an array of scene names");
    if (root.contains("sceneAliases")) {
        const json& aliases = root["sceneAliases"];
        // SceneAliases converts these entries without checking them again, so one alias that is
        // not a string drops the whole object. An empty object is accepted.
        bool ok = aliases.is_object();
        if (ok)
            for (auto& [alias, scene] : aliases.items()) ok = ok && scene.is_string();
        if (!ok) drop("sceneAliases", "expected an object of alias: scene name");
    }
}

// The engine's own layers, named even without a settings file.
const char* const builtinLayers[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};

// Expects values that passed CheckKnownEntries, since get<std::string> throws on another kind. All
// 32 names are set each time, so none from an earlier file remain. A "layers" list replaces the
// built-in names as a whole: ["Default", "Enemy"] names layers 0 and 1 and leaves 2 to 31 empty.
void Apply(const json& values) {
    auto it = values.find("layers");
    for (int layer = 0; layer < 32; ++layer) {
        std::string name;
        if (it != values.end())
            name = static_cast<size_t>(layer) < it->size()
                       ? (*it)[static_cast<size_t>(layer)].get<std::string>()
                       : "";
        else if (layer < 6)
            name = builtinLayers[layer];
        LayerMask::SetLayerName(layer, name);
    }
    if (auto tags = values.find("tags"); tags != values.end())
        Tags::Set(tags->get<std::vector<std::string>>());
    else
        Tags::Set(Tags::Defaults());
}

void WrongKind(std::string_view key, const json& value, const char* expected) {
    const std::string problem = std::string("is not ") + expected + "; the default is used";
    // A value set in place of the file's (or one the file never held) has no place in the file.
    if (auto& document = TheDocument()) {
        const json& written = document->Locate(key);
        // The address comparison treats getting the root back as "key not in the file"; the second
        // test compares contents.
        if (&written != &document->Root() && written == value) {
            Log::Warning(document->Message(written, key, problem));
            return;
        }
    }
    Log::Warning("settings: " + std::string(key) + ": " + problem);
}

} // namespace

bool Settings::Load(const std::filesystem::path& file) {
    // Resetting first means that each early return below leaves the defaults in force, not the
    // previous file's values.
    Reset();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Warning("settings file " + file.string() + " not found; default settings are used");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    auto document = JsonDocument::Parse(text.str(), file.filename().string(), &error);
    if (!document) {
        Log::Error(error + "; default settings are used");
        return false;
    }
    if (!document->Root().is_object()) {
        Log::Error(document->Where(document->Root()) + "expected an object; default settings are used");
        return false;
    }
    // A copy, so that dropping entries leaves the document as it was written.
    json values = document->Root();
    CheckKnownEntries(*document, values);
    // Both are stored before Apply, which reads the stored values because the local ones have been
    // moved from.
    TheValues() = std::move(values);
    TheDocument() = std::move(document);
    Apply(TheValues());
    return true;
}

// Applying an empty object brings back the built-in layer names and the default tags. With no
// document left, WrongKind falls back to its plain "settings:" prefix.
void Settings::Reset() {
    TheValues() = json::object();
    TheDocument().reset();
    Apply(TheValues());
}

const json& Settings::Values() {
    return TheValues();
}

// Goes down one object per dotted part: "ads.rewardedUnit" finds "ads" and then "rewardedUnit"
// inside it. Arrays cannot be indexed, and a key that itself contains a dot cannot be reached. A
// miss is silent, which lets the getters tell an absent value from one of the wrong kind.
const json* Settings::Find(std::string_view key) {
    const json* node = &TheValues();
    size_t start = 0;
    for (;;) {
        size_t dot = key.find('.', start);
        std::string part(
            key.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        if (!node->is_object()) return nullptr;
        auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        if (dot == std::string_view::npos) return node;
        start = dot + 1;
    }
}

std::string Settings::GetString(std::string_view key, std::string fallback) {
    const json* value = Find(key);
    if (!value) return fallback;
    // A JSON null is present but no string, so it takes the warning path; the other getters treat
    // it the same way.
    if (value->is_string()) return value->get<std::string>();
    WrongKind(key, *value, "a string");
    return fallback;
}

int Settings::GetInt(std::string_view key, int fallback) {
    const json* value = Find(key);
    if (!value) return fallback;
    // Goes by how the number is written: 3 is accepted, but 3.0 is stored as a float and gives the
    // fallback with a warning.
    if (value->is_number_integer()) return value->get<int>();
    WrongKind(key, *value, "an integer");
    return fallback;
}

double Settings::GetNumber(std::string_view key, double fallback) {
    const json* value = Find(key);
    if (!value) return fallback;
    // Integers count as well, so 5 is returned as 5.0.
    if (value->is_number()) return value->get<double>();
    WrongKind(key, *value, "a number");
    return fallback;
}

bool Settings::GetBool(std::string_view key, bool fallback) {
    const json* value = Find(key);
    if (!value) return fallback;
    if (value->is_boolean()) return value->get<bool>();
    WrongKind(key, *value, "true or false");
    return fallback;
}

// An absent key and a wrong kind both give an empty list, the latter with a warning. One entry
// that is not a string rejects the whole list.
std::vector<std::string> Settings::GetStrings(std::string_view key) {
    const json* value = Find(key);
    if (!value) return {};
    if (IsStringList(*value)) return value->get<std::vector<std::string>>();
    WrongKind(key, *value, "an array of strings");
    return {};
}

std::vector<std::string> Settings::Scenes() {
    return GetStrings("scenes");
}

// The pairs come out sorted by alias, the order in which the library keeps object keys, not the
// order in the file.
std::vector<std::pair<std::string, std::string>> Settings::SceneAliases() {
    std::vector<std::pair<std::string, std::string>> out;
    if (const json* aliases = Find("sceneAliases"); aliases && aliases->is_object())
        for (auto& [alias, scene] : aliases->items()) out.emplace_back(alias, scene.get<std::string>());
    return out;
}

} // namespace platform
