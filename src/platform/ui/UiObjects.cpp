/*
 * Builds UI objects from code and gives them a RectTransform straight after creation; when
 * GameObject::Create yields nothing, both functions return nullptr before touching a component.
 */
#include "platform/ui/UiObjects.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace platform {

GameObject* CreateCanvas(std::string name, int sortingOrder) {
    GameObject* object = GameObject::Create(std::move(name));
    if (!object) return nullptr;
    RectTransform::Of(object);
    object->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    return object;
}

GameObject* CreateUiObject(std::string name, Transform* parent) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    if (!object) return nullptr;
    RectTransform::Of(object);
    return object;
}

} // namespace platform
