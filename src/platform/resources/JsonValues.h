#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

#include <nlohmann/json.hpp>
#include <optional>

namespace platform::JsonValues {

// Readers return nullopt when the value has the wrong shape; callers word the error.
std::optional<double> ReadNumber(const nlohmann::json& value);
std::optional<int> ReadInt(const nlohmann::json& value);          // whole numbers only, in range
std::optional<Vector2> ReadVector2(const nlohmann::json& value);  // [x, y]
std::optional<Vector3> ReadVector3(const nlohmann::json& value);  // [x, y] or [x, y, z]
std::optional<Color> ReadColor(const nlohmann::json& value);      // [r, g, b(, a)] or "#rrggbb(aa)"
std::optional<Vector3> ReadRotation(const nlohmann::json& value); // degrees about z, or [x, y, z]

// Floats are written in their shortest form (0.1, not 0.10000000149).
nlohmann::json WriteFloat(float value);
nlohmann::json WriteVector2(Vector2 value);
nlohmann::json WriteVector3(Vector3 value); // [x, y] when z is 0
nlohmann::json WriteColor(Color value);
nlohmann::json WriteRotation(Vector3 degrees); // a number when only z turns

// A short description of a value's kind for messages: "a string", "an array", ...
const char* KindOf(const nlohmann::json& value);

} // namespace platform::JsonValues
