#pragma once

#include "platform/core/Log.h"
#include "platform/render/art/SpriteDefinition.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Reads sprite files (format in resources/Sprites/README.md) through JsonDocument. Problems are logged as
// "<file>:<line>:<column>: sprite \"<name>\": shape <n> (<type>): <problem>"; a faulty sprite or shape is
// left out, the rest still loads.
namespace SpriteFileParser {

std::vector<SpriteDefinition> Parse(std::string_view text, const std::string& sourceName,
                                    const SpriteStyle& base = {});
std::vector<SpriteDefinition> ParseFile(const std::filesystem::path& path, const std::string& sourceName,
                                        const SpriteStyle& base = {});
struct Message {
    LogLevel level;
    std::string text;
};
// ParseFile that keeps its messages in order instead of logging them, so that files read on several
// threads at once can still be reported file by file.
std::vector<SpriteDefinition> ParseFileQuietly(const std::filesystem::path& path,
                                               const std::string& sourceName, const SpriteStyle& base,
                                               std::vector<Message>& messages);
// A file of only "palette" and "defaults", the shared start of every sprite file.
SpriteStyle ParseStyleFile(const std::filesystem::path& path, const std::string& sourceName);

} // namespace SpriteFileParser
} // namespace platform
