#pragma once

#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace platform {

class GameObject;
class Template;
class TemplateRef;
class Transform;

// Places a copy of a template in the active scene (or under `parent`, in the parent's scene). The copy is
// built inactive, its fields loaded and its in-tree references resolved, then it is activated per the
// template's "active" flag, so Awake and OnEnable see the loaded values. Without a position the template's
// own position and rotation apply (local to `parent`); with one, position and rotation are world values.
// An empty or missing template reference gives nullptr.
GameObject* Instantiate(const Template& original, Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Template& original, Vector3 position, Vector3 eulerDegrees,
                        Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& original, Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const TemplateRef& original, Vector3 position, Vector3 eulerDegrees,
                        Transform* parent = nullptr);
// The same copy left switched off whatever its template says: its Awake and OnEnable wait for the
// caller's SetActive(true), so it can be set up first and is switched on once.
GameObject* InstantiateInactive(const TemplateRef& original, Vector3 position, Vector3 eulerDegrees);

// Copies a live object with its children: names, tags, layers, active flags, transforms and every
// registered component with its described fields. References to objects inside the copied tree point
// into the copy; references to anything else keep their target. Without a parent the copy keeps the
// original's world placement; with one, its local placement.
GameObject* Instantiate(GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Vector3 position, Quaternion rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(GameObject* original, Vector3 position, Vector3 eulerDegrees,
                        Transform* parent = nullptr);

} // namespace platform
