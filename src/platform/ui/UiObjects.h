#pragma once

#include <string>

namespace platform {

class GameObject;
class Transform;

// A root object with a Canvas (and its RectTransform) in the active scene.
GameObject* CreateCanvas(std::string name, int sortingOrder = 0);
// An object with a RectTransform under a canvas or another UI object.
GameObject* CreateUiObject(std::string name, Transform* parent);

} // namespace platform
