#pragma once

#include "platform/anim/RigDefinition.h"

#include <vector>

namespace platform {

class GameObject;

// Turns a rig definition into child objects of a character, each with a RigPart. The parts take the
// root's layer, so queries that filter by layer treat the whole character alike.
class RigBuilder {
public:
    // Returns the created part objects, parents before their children.
    static std::vector<GameObject*> Build(GameObject* root, const RigDefinition& rig);
};

} // namespace platform
