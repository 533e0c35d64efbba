#pragma once

#include <nlohmann/json.hpp>

namespace platform {

class GameObject;
class Template;

// Prints object trees in the template format. With onlyChanges, fields and header values that equal the
// defaults are left out, as a hand-written template would leave them.
nlohmann::json WriteObjectTree(GameObject& root, bool onlyChanges = true);
// A template as its copies come out: placed templates expanded, every field resolved.
nlohmann::json WriteTemplate(const Template& original, bool onlyChanges = true);

} // namespace platform
