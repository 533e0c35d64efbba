#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform {

// A parsed JSON file that remembers the line of every value, so data errors can name file and line.
// Comments (// and /* */) are allowed in data files.
class JsonDocument {
public:
    // nullopt on a syntax error; `error` then reads "<file>:<line>: <what>".
    static std::optional<JsonDocument> Parse(std::string_view text, std::string fileName, std::string* error);

    const nlohmann::json& Root() const { return *root; }
    const std::string& File() const { return fileName; }
    // Line of a value of this document (1-based); 0 for a value that does not belong to it.
    int LineOf(const nlohmann::json& value) const;
    // "<file>:<line>: <message>"
    std::string Where(const nlohmann::json& value) const;

private:
    JsonDocument() = default;

    // Heap-held so the addresses that key the line table survive moving the document.
    std::unique_ptr<nlohmann::json> root;
    std::string fileName;
    std::unordered_map<const nlohmann::json*, int> lines;
};

} // namespace platform
