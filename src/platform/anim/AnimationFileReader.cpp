/*
 * Reads typed fields out of a JSON document and reports bad ones with their place in the file.
 * ParseText makes the document; the field readers then look up a key and return its value, or a
 * fallback when it is missing or of the wrong type. Callers pass the path of the object they are
 * in, which Join and Index extend so that Error and Warning can locate the value. A bad field does
 * not stop the reading, so one pass can report several mistakes, and errorCount tells afterwards
 * whether there were any.
 */
#include "platform/anim/AnimationFileReader.h"

#include "platform/core/Log.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

namespace platform {

// Returns nullopt for text that does not parse. The message is logged directly, because there is
// no document yet to locate a value in, and errorCount is not involved.
std::optional<JsonDocument> AnimationFileReader::ParseText(std::string_view text,
                                                           const std::string& fileName) {
    std::string error;
    auto document = JsonDocument::Parse(text, fileName, &error);
    if (!document) Log::Error(error);
    return document;
}

// The path names the value the message is about; for a missing field it ends at the object that lacks it.
void AnimationFileReader::Error(std::string_view where, std::string_view message) {
    ++errorCount;
    Log::Error(document.Message(document.Locate(where), where, message));
}

// Leaves errorCount alone, so a warning does not make the file count as faulty.
void AnimationFileReader::Warning(std::string_view where, std::string_view message) {
    Log::Warning(document.Message(document.Locate(where), where, message));
}

std::string AnimationFileReader::Join(std::string_view where, std::string_view key) {
    // The empty path is the document's root, so its fields get no leading dot: "" and "clips" give
    // "clips", while "clips[0]" and "name" give "clips[0].name".
    if (where.empty()) return std::string(key);
    return std::string(where) + "." + std::string(key);
}

std::string AnimationFileReader::Index(std::string_view where, size_t index) {
    return std::string(where) + "[" + std::to_string(index) + "]";
}

std::string AnimationFileReader::Format(float value) {
    char text[32];
    // %g keeps six significant digits and drops trailing zeros, so 0.5 gives "0.5" and 2 gives
    // "2"; the longest result fits well within the buffer.
    std::snprintf(text, sizeof text, "%g", double(value));
    return text;
}

bool AnimationFileReader::ExpectObject(const Json& value, std::string_view where) {
    if (value.is_object()) return true;
    Error(where, "expected an object");
    return false;
}

void AnimationFileReader::CheckKeys(const Json& object, std::string_view where,
                                    std::initializer_list<std::string_view> known) {
    // A value of another type has no keys to check; reporting the wrong type is left to
    // ExpectObject.
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool found = false;
        for (auto k : known) found = found || it.key() == k;
        if (!found) Warning(Join(where, it.key()), "unknown field");
    }
}

// The result points into `object`, so it lasts only as long as that JSON stays alive and
// unchanged. Null covers both a missing field and a wrong type, whereas an empty array comes back
// as a valid pointer.
const AnimationFileReader::Json* AnimationFileReader::Array(const Json& object, std::string_view key,
                                                            std::string_view where, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) Error(where, "missing field '" + std::string(key) + "'");
        return nullptr;
    }
    if (!it->is_array()) {
        Error(Join(where, key), "expected an array");
        return nullptr;
    }
    return &*it;
}

float AnimationFileReader::Number(const Json& object, std::string_view key, float fallback,
                                  std::string_view where, bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) Error(where, "missing field '" + std::string(key) + "'");
        return fallback;
    }
    // Whole numbers pass too: 2 reads as 2.0.
    if (!it->is_number() || !std::isfinite(it->get<double>())) {
        Error(Join(where, key), "expected a number");
        return fallback;
    }
    return it->get<float>();
}

int AnimationFileReader::Integer(const Json& object, std::string_view key, int fallback,
                                 std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Goes by how the number is written: 3 passes, but 3.0 is stored as a floating-point value and
    // is rejected.
    if (!it->is_number_integer()) {
        Error(Join(where, key), "expected a whole number");
        return fallback;
    }
    return it->get<int>();
}

bool AnimationFileReader::Bool(const Json& object, std::string_view key, bool fallback,
                               std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // Numbers are not converted, so 0 and 1 are errors here.
    if (!it->is_boolean()) {
        Error(Join(where, key), "expected true or false");
        return fallback;
    }
    return it->get<bool>();
}

std::string AnimationFileReader::String(const Json& object, std::string_view key, std::string_view where,
                                        bool required) {
    auto it = object.find(key);
    if (it == object.end()) {
        if (required) Error(where, "missing field '" + std::string(key) + "'");
        // An absent optional string looks the same to the caller as one written as "".
        return {};
    }
    if (!it->is_string()) {
        Error(Join(where, key), "expected a string");
        return {};
    }
    return it->get<std::string>();
}

Vector2 AnimationFileReader::Pair(const Json& object, std::string_view key, Vector2 fallback,
                                  std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    // The type and size tests must come before the indexing, since reading past the end of a const
    // JSON array is undefined. Three entries are rejected, not cut to two.
    if (!it->is_array() || it->size() != 2 || !(*it)[0].is_number() || !(*it)[1].is_number()) {
        Error(Join(where, key), "expected [x, y]");
        return fallback;
    }
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

Color AnimationFileReader::ColorValue(const Json& object, std::string_view key, Color fallback,
                                      std::string_view where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (it->is_string()) {
        // "#rrggbb" or "#rrggbbaa"
        std::string text = it->get<std::string>();
        // Accepting only hex digits after the '#' keeps the std::stoul calls below from throwing.
        bool hex = (text.size() == 7 || text.size() == 9) && text[0] == '#' &&
                   text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos;
        if (hex) {
            auto value = static_cast<std::uint32_t>(std::stoul(text.substr(1, 6), nullptr, 16));
            // The last two digits are the alpha from 0 to 255: "80" is 128, about 0.5. Without
            // them the colour is opaque.
            float alpha =
                text.size() == 9 ? float(std::stoul(text.substr(7, 2), nullptr, 16)) / 255.0f : 1.0f;
            return Color::FromRgb(value, alpha);
        }
    } else if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        // Array components are taken as written, with no division by 255; a missing fourth one
        // gives alpha 1.
        bool numbers = true;
        for (const auto& c : *it) numbers = numbers && c.is_number();
        if (numbers)
            return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                    it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
    }
    // Every malformed shape falls through to here, be it bad hex text, a wrong entry count, an
    // entry that is no number or another type, so each gives a single error.
    Error(Join(where, key), "expected a colour \"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
    return fallback;
}

} // namespace platform
