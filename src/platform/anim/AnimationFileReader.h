#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"
#include "platform/resources/JsonDocument.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Reads the fields of an animation, controller or rig file. Every problem is logged as
// "<file>:<line>:<column>: <field>: <problem>", the field being the path in the file ("states[2].clip");
// a file with any error is refused as a whole.
class AnimationFileReader {
public:
    using Json = nlohmann::json;

    explicit AnimationFileReader(const JsonDocument& document) : document(document) {}

    // Parses JSON text; a syntax error is logged with the file, line and column.
    static std::optional<JsonDocument> ParseText(std::string_view text, const std::string& fileName);

    const std::string& File() const { return document.File(); }
    bool Failed() const { return errorCount > 0; }
    void Error(std::string_view where, std::string_view message);
    void Warning(std::string_view where, std::string_view message);

    // Each reader reports a missing required field or a wrong type and returns the fallback.
    bool ExpectObject(const Json& value, std::string_view where);
    void CheckKeys(const Json& object, std::string_view where, std::initializer_list<std::string_view> known);
    const Json* Array(const Json& object, std::string_view key, std::string_view where,
                      bool required = false);
    float Number(const Json& object, std::string_view key, float fallback, std::string_view where,
                 bool required = false);
    int Integer(const Json& object, std::string_view key, int fallback, std::string_view where);
    bool Bool(const Json& object, std::string_view key, bool fallback, std::string_view where);
    std::string String(const Json& object, std::string_view key, std::string_view where,
                       bool required = false);
    Vector2 Pair(const Json& object, std::string_view key, Vector2 fallback, std::string_view where);
    Color ColorValue(const Json& object, std::string_view key, Color fallback, std::string_view where);

    static std::string Join(std::string_view where, std::string_view key);
    static std::string Index(std::string_view where, size_t index);
    static std::string Format(float value); // shortest readable form, "0.5"

private:
    const JsonDocument& document;
    int errorCount = 0;
};

} // namespace platform
