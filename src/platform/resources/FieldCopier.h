#pragma once

#include <unordered_map>

namespace platform {

class Component;
class Object;

// Objects of a copied tree: source object -> its copy (null when the copy has none). References to
// objects in the map follow the copy; references to anything else keep their target.
using ObjectRemap = std::unordered_map<const Object*, Object*>;

// Copies the described fields of `source` into `target` (two components of the same type).
void CopyFields(Component& source, Component& target, const ObjectRemap& remap);

} // namespace platform
