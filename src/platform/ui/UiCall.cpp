/*
 * Calls a hook by name on the components of a target object, and logs a warning when the target is
 * gone or no call succeeds.
 */
#include "platform/ui/UiCall.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/FieldVisitor.h"

#include <vector>

namespace platform {

bool UiCall::Invoke(const std::string& control) const {
    GameObject* object = target.Get();
    if (!object) {
        Log::Warning("control '" + control + "' calls '" + method + "' on an object that does not exist");
        return false;
    }
    bool called = false;
    // A copy: the call may add or remove components.
    std::vector<Ref<Component>> components;
    for (auto& c : object->Components()) components.emplace_back(c.get());
    // References are resolved one by one, so a component that an earlier call removed is skipped.
    // CallHook stands left of `||` so that it still runs after an earlier success.
    for (auto& ref : components)
        if (Component* c = ref.Get(); c && c->HasHook(method)) called = c->CallHook(method) || called;
    if (!called)
        Log::Warning("control '" + control + "' calls '" + method + "', which no component of '" +
                     object->Name() + "' offers");
    return called;
}

void UiCall::Describe(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("method", method);
}

} // namespace platform
