#pragma once

#include "platform/core/Object.h"

#include <string>

namespace platform {

class FieldVisitor;
class GameObject;

// A call that a scene file binds to a control: the named operation of a component on the target object,
// offered through Component::RegisterHook ("onClick": [{"target": "/Canvas/Menu", "method": "Pause"}]).
struct UiCall {
    Ref<GameObject> target;
    std::string method;

    // Calls every component of the target that offers the method; false (with a warning naming
    // `control`) when none does or the target is gone.
    bool Invoke(const std::string& control) const;
    void Describe(FieldVisitor& visitor);
};

} // namespace platform
