/*
 * Keeps the list of allowed tags, starting from Defaults so that IsDefined works before any
 * settings are applied; Set replaces the whole list.
 */
#include "platform/resources/Tags.h"

#include <algorithm>

namespace platform {
namespace {

std::vector<std::string>& TheTags() {
    static std::vector<std::string> tags = Tags::Defaults();
    return tags;
}

} // namespace

std::vector<std::string> Tags::Defaults() {
    return {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
}

bool Tags::IsDefined(std::string_view tag) {
    auto& tags = TheTags();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

const std::vector<std::string>& Tags::All() {
    return TheTags();
}

void Tags::Set(std::vector<std::string> tags) {
    // "Untagged" is what a template node without a tag carries, so a list lacking it gets it in
    // front.
    if (std::find(tags.begin(), tags.end(), "Untagged") == tags.end()) tags.insert(tags.begin(), "Untagged");
    TheTags() = std::move(tags);
}

} // namespace platform
