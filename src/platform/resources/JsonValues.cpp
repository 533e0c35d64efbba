/*
 * Converts JSON values to numbers, vectors, colors and rotations, and back. The readers test the
 * shape of a value before converting it and return nullopt on a mismatch, so a caller can keep its
 * default. The array readers share one helper that fills a preset float buffer, which is how
 * optional trailing elements get their defaults. The writers pass their components through one
 * float writer, and they shorten vectors and rotations only to forms that the matching reader
 * expands again.
 */
#include "platform/resources/JsonValues.h"

#include "platform/core/FloatText.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace platform::JsonValues {

using nlohmann::json;

std::optional<double> ReadNumber(const json& value) {
    if (!value.is_number()) return std::nullopt;
    return value.get<double>();
}

// Unsigned values are tested first because is_number_integer is true for them as well. Read as
// int64, 18446744073709551615 would turn into -1 and pass the range check.
std::optional<int> ReadInt(const json& value) {
    if (value.is_number_unsigned()) {
        auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return std::nullopt;
        return static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        auto v = value.get<std::int64_t>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(v);
    }
    // A float counts when it is whole, so 3.0 gives 3 while 2.5 is refused. NaN fails the floor
    // comparison and infinities fail the range test, both before the cast, which is undefined for
    // values outside int.
    if (value.is_number_float()) {
        double v = value.get<double>();
        if (std::floor(v) != v || v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return std::nullopt;
        return static_cast<int>(v);
    }
    return std::nullopt;
}

namespace {

// `out` needs room for maxCount floats. Elements the array lacks keep what the caller put there,
// and a failure midway leaves earlier elements overwritten, so callers drop the buffer on false.
bool ReadFloats(const json& value, size_t minCount, size_t maxCount, float* out) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::optional<Vector2> ReadVector2(const json& value) {
    float v[2] = {0, 0};
    if (!ReadFloats(value, 2, 2, v)) return std::nullopt;
    return Vector2{v[0], v[1]};
}

std::optional<Vector3> ReadVector3(const json& value) {
    float v[3] = {0, 0, 0};
    // With two elements the preset 0 stays as z.
    if (!ReadFloats(value, 2, 3, v)) return std::nullopt;
    return Vector3{v[0], v[1], v[2]};
}

std::optional<Color> ReadColor(const json& value) {
    if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() != 7 && text.size() != 9) return std::nullopt;
        if (text[0] != '#') return std::nullopt;
        float channels[4] = {1, 1, 1, 1};
        // Seven characters give three rounds and nine give four, so alpha stays 1 in the short
        // form. "#ff8000" becomes 1, 128/255 (about 0.502), 0, 1.
        for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
            int hi = HexDigit(text[1 + i * 2]);
            int lo = HexDigit(text[2 + i * 2]);
            if (hi < 0 || lo < 0) return std::nullopt;
            channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        return Color{channels[0], channels[1], channels[2], channels[3]};
    }
    float v[4] = {1, 1, 1, 1};
    // Array channels are taken as written, without the division by 255 that hex digits get.
    if (!ReadFloats(value, 3, 4, v)) return std::nullopt;
    return Color{v[0], v[1], v[2], v[3]};
}

std::optional<Vector3> ReadRotation(const json& value) {
    if (value.is_number()) return Vector3{0, 0, value.get<float>()};
    float v[3] = {0, 0, 0};
    if (!ReadFloats(value, 3, 3, v)) return std::nullopt;
    return Vector3{v[0], v[1], v[2]};
}

json WriteFloat(float value) {
    if (!std::isfinite(value)) return json(static_cast<double>(value));
    // Widening 0.1f directly would store 0.10000000149; parsing its shortest text as a double
    // stores 0.1.
    double shortest = std::strtod(FloatText::Shortest(value).c_str(), nullptr);
    // Whole values become integers, so 2 prints as 2 and not 2.0. The bound keeps the cast well
    // inside int64.
    if (std::floor(shortest) == shortest && std::fabs(shortest) < 1e15)
        return json(static_cast<std::int64_t>(shortest));
    return json(shortest);
}

json WriteVector2(Vector2 value) {
    return json::array({WriteFloat(value.x), WriteFloat(value.y)});
}

json WriteVector3(Vector3 value) {
    if (value.z == 0) return json::array({WriteFloat(value.x), WriteFloat(value.y)});
    return json::array({WriteFloat(value.x), WriteFloat(value.y), WriteFloat(value.z)});
}

json WriteColor(Color value) {
    return json::array({WriteFloat(value.r), WriteFloat(value.g), WriteFloat(value.b), WriteFloat(value.a)});
}

json WriteRotation(Vector3 degrees) {
    if (degrees.x == 0 && degrees.y == 0) return WriteFloat(degrees.z);
    return json::array({WriteFloat(degrees.x), WriteFloat(degrees.y), WriteFloat(degrees.z)});
}

const char* KindOf(const json& value) {
    switch (value.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::object:
        return "an object";
    case json::value_t::array:
        return "an array";
    case json::value_t::string:
        return "a string";
    case json::value_t::boolean:
        return "a boolean";
    // Signed, unsigned and floating numbers are separate types in the library and share this
    // answer.
    default:
        return "a number";
    }
}

} // namespace platform::JsonValues
