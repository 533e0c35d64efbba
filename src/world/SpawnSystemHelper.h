#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/SceneInstance.h"
#include "platform/core/Vector.h"
#include "platform/resources/TemplateRef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class GameObject;
class Template;
} // namespace platform

// The scene's pool of ready-made copies of templates. At the start of the level it makes the copies named
// in its preload list, inactive and out of sight; during play callers take the next copy of a template in
// ring order, place it and switch it on. Nothing is handed back: a copy that is done switches itself off
// and waits for its turn again, so the preload count of a template bounds how many of it show at once.
class SpawnSystemHelper : public platform::Component {
public:
    std::vector<platform::TemplateRef> objectsToPreload;
    std::vector<int> objectsToPreloadTimes; // copies of the template at the same index
    // Kept for level data; there is no editor listing here for it to hide copies from.
    bool hideObjectsInHierarchy = false;

    // The pool of the current scene; null before the first pool is created or once it is gone.
    static SpawnSystemHelper* Instance() { return instance.Get(); }

    static void PreloadObject(const platform::TemplateRef& sourceObj, int poolSize);
    // The next copy in the ring (it may still be in use), or null when the template is not pooled. Copies
    // that are switched on keep their own state: activating an active copy changes nothing.
    static platform::GameObject* GetNextObject(const platform::TemplateRef& sourceObj, bool activateObject);
    // Also stands the copy at `position` (z = 0) before it is switched on.
    static platform::GameObject* GetNextObject(const platform::TemplateRef& sourceObj,
                                               platform::Vector2 position, bool activateObject);
    // A copy that is not in use (switched off), searched in ring order from the cursor; when every copy is
    // in use the ring grows by a new one, so a live copy is never taken from its holder. Null only when the
    // template is not pooled (logged as GetNextObject logs it).
    static platform::GameObject* GetFreeObject(const platform::TemplateRef& sourceObj, bool activateObject);
    static platform::GameObject* GetFreeObject(const platform::TemplateRef& sourceObj,
                                               platform::Vector2 position, bool activateObject);
    static void UnloadObjects(const platform::TemplateRef& sourceObj);
    static bool AllObjectsLoaded() { return instance && instance->allObjectsLoaded; }

    void addObjectToPool(const platform::TemplateRef& sourceObject, int number);
    void removeObjectsFromPool(const platform::TemplateRef& sourceObject);

    // The key a template is pooled under: a number of its own for each resource path (the same for every
    // load of the file), in the order templates are first seen.
    static std::int32_t KeyOf(const platform::TemplateRef& sourceObj);
    // Copies held for a template (for tools and tests).
    int PooledCount(const platform::TemplateRef& sourceObj) const;
    // Copies of a template the preload list names, made or not yet (told by path, so asking gives the
    // template no pool key ahead of the preload).
    int PreloadCount(const platform::TemplateRef& sourceObj) const;

    void Awake() override;
    void Start() override;
    void Describe(platform::FieldVisitor& visitor) override;
    std::string_view TypeName() const override;

private:
    enum class Take { NextInRing, FreeOnly };
    static platform::GameObject* NextCopy(const platform::TemplateRef& sourceObj,
                                          const platform::Vector2* position, bool activateObject, Take take);
    // The index of a switched-off copy from the cursor on, or of a copy added for the purpose.
    std::int32_t FreeIndex(const platform::TemplateRef& sourceObj, std::int32_t key);

    static inline platform::SceneInstance<SpawnSystemHelper> instance;

    bool allObjectsLoaded = false;
    std::map<std::int32_t, std::vector<platform::Ref<platform::GameObject>>> instantiatedObjects;
    std::map<std::int32_t, std::int32_t> poolCursors;
};
