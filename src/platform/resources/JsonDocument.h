#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// A parsed data file that can say where each of its values stands, so every data error reads
// "<file>:<line>:<column>: <field>: <message>". Every JSON file of the game (templates, scenes,
// sprites, sounds, animations, settings) is read through here, so they share one comment rule:
// // and /* */ comments are allowed anywhere white space is.
class JsonDocument {
public:
    // nullopt on a syntax error; `error` then reads "<file>:<line>:<column>: <what>".
    static std::optional<JsonDocument> Parse(std::string_view text, std::string fileName, std::string* error);

    const nlohmann::json& Root() const { return *root; }
    const std::string& File() const { return fileName; }

    struct Position {
        int line = 0;   // 1-based; 0 for a value that does not belong to this document
        int column = 0; // 1-based byte within the line
    };
    // Where a value of this document starts. The positions are found on the first question, so a file
    // that loads cleanly never pays for them.
    Position PositionOf(const nlohmann::json& value) const;
    int LineOf(const nlohmann::json& value) const { return PositionOf(value).line; }
    // "<file>:<line>:<column>: "
    std::string Where(const nlohmann::json& value) const;
    // "<file>:<line>:<column>: <field>: <message>", or without the field when it is empty.
    std::string Message(const nlohmann::json& value, std::string_view field, std::string_view message) const;

    // The value a field path such as "states[2].clip" or "layers[0].freq" names, or the deepest value on
    // the way there that exists (the object a missing field was looked for in); the root for "".
    const nlohmann::json& Locate(std::string_view path) const;

private:
    struct Positions;
    JsonDocument();

    // Heap-held so the addresses that key the position table survive moving the document.
    std::unique_ptr<nlohmann::json> root;
    std::string fileName;
    std::shared_ptr<Positions> positions;
};

// "<file>:<line>:<column>: " for a place that is not a value of a parsed document.
std::string JsonPlace(std::string_view file, int line, int column);

} // namespace platform
