/*
 * Keeps rings of template copies and hands them out by key. Two maps share each key: the copies
 * themselves and a cursor to the next one; addObjectToPool creates both entries and
 * removeObjectsFromPool erases both, so a key with a cursor counts as pooled. Awake claims the
 * instance that the static calls go through, and Start then fills the rings from the preload
 * lists. The four public getters all end in NextCopy, which picks an index, moves the cursor on,
 * then places and activates the copy.
 */
#include "world/SpawnSystemHelper.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/resources/Instantiate.h"
#include "platform/resources/Template.h"

#include <algorithm>
#include <unordered_map>

using platform::GameObject;
namespace Log = platform::Log;
using platform::TemplateRef;

REGISTER_COMPONENT(SpawnSystemHelper);

namespace {

// Unused copies wait far above the play area.
constexpr platform::Vector3 ParkingPlace{0, 100, 0};

// The path stands in for the name when there is no loaded template, so a log line can still tell
// which one was meant.
std::string NameOf(const TemplateRef& source) {
    if (auto loaded = source.Get()) return loaded->Name();
    return source.path();
}

// The callers here have already looked the template up through KeyOf, so the ID logged is the very
// key that lookup used.
std::string Identity(const TemplateRef& source) {
    return NameOf(source) + " (ID:" + std::to_string(SpawnSystemHelper::KeyOf(source)) + ")";
}

} // namespace

std::int32_t SpawnSystemHelper::KeyOf(const TemplateRef& sourceObj) {
    // By path rather than by the loaded object, so a template loaded again after the cache was cleared
    // still finds its ring. Templates made in code without a path are told apart by address; a pooled one
    // stays alive (the ring's TemplateRef holds it), so its address is not reused while it matters.
    static std::unordered_map<std::string, std::int32_t> byPath;
    static std::unordered_map<const platform::Template*, std::int32_t> byAddress;
    // One counter serves both maps, so a path key and an address key never coincide. The first
    // path seen gets 1, a pathless template seen next gets 2, and asking for the first path again
    // still gives 1.
    static std::int32_t next = 1;
    auto loaded = sourceObj.Get();
    const std::string& path = loaded ? loaded->Path() : sourceObj.path();
    if (!path.empty()) {
        auto [it, added] = byPath.try_emplace(path, next);
        if (added) ++next;
        return it->second;
    }
    // 0 means neither a path nor a loaded template. Nothing is pooled under it, because
    // addObjectToPool returns before asking for a key when the template is missing.
    if (!loaded) return 0;
    auto [it, added] = byAddress.try_emplace(loaded.get(), next);
    if (added) ++next;
    return it->second;
}

// A second pool is warned about but still claims the instance, so the static calls go to it from
// then on.
void SpawnSystemHelper::Awake() {
    if (instance && instance.Get() != this)
        Log::Warning("CFX_SpawnSystem: There should only be one instance of CFX_SpawnSystem per Scene!");
    instance.Claim(*this);
}

// Needs the claim made in Awake, because PreloadObject works on the claimed instance. With three
// templates and counts 4 and 2, the third is pooled with 0 copies: GetFreeObject can still grow
// that ring, while GetNextObject logs an error and returns null.
void SpawnSystemHelper::Start() {
    allObjectsLoaded = false;
    for (size_t i = 0; i < objectsToPreload.size(); ++i) {
        int times = 0;
        if (i < objectsToPreloadTimes.size())
            times = objectsToPreloadTimes[i];
        else
            Log::Warning("SpawnSystemHelper: no copy count for " + NameOf(objectsToPreload[i]) +
                         "; it is pooled without copies");
        PreloadObject(objectsToPreload[i], times);
    }
    allObjectsLoaded = true;
}

void SpawnSystemHelper::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("objectsToPreload", objectsToPreload);
    visitor.Field("objectsToPreloadTimes", objectsToPreloadTimes);
    visitor.Field("hideObjectsInHierarchy", hideObjectsInHierarchy);
}

// Does nothing when there is no pool, without a log line; a later request for the template is what
// reports it.
void SpawnSystemHelper::PreloadObject(const TemplateRef& sourceObj, int poolSize) {
    if (instance) instance->addObjectToPool(sourceObj, poolSize);
}

// Without a position the copy appears wherever it was last left, which is the parking place on its
// first use.
GameObject* SpawnSystemHelper::GetNextObject(const TemplateRef& sourceObj, bool activateObject) {
    return NextCopy(sourceObj, nullptr, activateObject, Take::NextInRing);
}

GameObject* SpawnSystemHelper::GetNextObject(const TemplateRef& sourceObj, platform::Vector2 position,
                                             bool activateObject) {
    return NextCopy(sourceObj, &position, activateObject, Take::NextInRing);
}

GameObject* SpawnSystemHelper::GetFreeObject(const TemplateRef& sourceObj, bool activateObject) {
    return NextCopy(sourceObj, nullptr, activateObject, Take::FreeOnly);
}

GameObject* SpawnSystemHelper::GetFreeObject(const TemplateRef& sourceObj, platform::Vector2 position,
                                             bool activateObject) {
    return NextCopy(sourceObj, &position, activateObject, Take::FreeOnly);
}

void SpawnSystemHelper::UnloadObjects(const TemplateRef& sourceObj) {
    if (instance) instance->removeObjectsFromPool(sourceObj);
}

void SpawnSystemHelper::addObjectToPool(const TemplateRef& sourceObject, int number) {
    auto source = sourceObject.Get();
    // A missing template has nothing to copy; asking for it later reports it as not preloaded.
    if (!source) return;
    // Both entries are made even when number is 0 or less, which marks the template as pooled. For
    // a ring that already exists, try_emplace leaves the cursor alone, so added copies do not
    // restart the order.
    const std::int32_t key = KeyOf(sourceObject);
    auto& copies = instantiatedObjects[key];
    poolCursors.try_emplace(key, 0);
    for (int i = 0; i < number; ++i) {
        GameObject* copy = platform::Instantiate(*source, ParkingPlace, source->Root().rotation);
        if (!copy) continue;
        // Switched off is what FreeIndex takes as free, so a new copy can be handed out at once.
        copy->SetActive(false);
        copies.emplace_back(copy);
    }
}

void SpawnSystemHelper::removeObjectsFromPool(const TemplateRef& sourceObject) {
    const std::int32_t key = KeyOf(sourceObject);
    auto found = instantiatedObjects.find(key);
    if (found == instantiatedObjects.end()) {
        Log::Warning("[CFX_SpawnSystem.removeObjectsFromPool()] There aren't any preloaded object for: " +
                     Identity(sourceObject));
        return;
    }
    auto& copies = found->second;
    while (!copies.empty()) {
        // A copy already destroyed elsewhere reads as null here, and only its entry is dropped.
        if (GameObject* copy = copies.back().Get()) GameObject::Destroy(copy);
        copies.pop_back();
    }
    instantiatedObjects.erase(found);
    // The cursor must go with the copies: NextCopy tests the cursor map, and a cursor left behind
    // would make the template still look pooled.
    poolCursors.erase(key);
}

// Uses find rather than indexing, so asking creates no empty ring. Entries whose object was
// destroyed elsewhere are still counted.
int SpawnSystemHelper::PooledCount(const TemplateRef& sourceObj) const {
    auto found = instantiatedObjects.find(KeyOf(sourceObj));
    return found == instantiatedObjects.end() ? 0 : static_cast<int>(found->second.size());
}

// A template listed twice with counts 3 and 2 gives 5. A negative count adds 0, matching
// addObjectToPool, which makes no copies for it, and entries beyond the shorter list are ignored.
int SpawnSystemHelper::PreloadCount(const TemplateRef& sourceObj) const {
    int count = 0;
    for (size_t i = 0; i < objectsToPreload.size() && i < objectsToPreloadTimes.size(); ++i)
        if (objectsToPreload[i] == sourceObj) count += std::max(objectsToPreloadTimes[i], 0);
    return count;
}

GameObject* SpawnSystemHelper::NextCopy(const TemplateRef& sourceObj, const platform::Vector2* position,
                                        bool activateObject, Take take) {
    // An unset optional template leaves out the step that would have shown it.
    if (sourceObj.empty()) return nullptr;
    SpawnSystemHelper* pool = instance.Get();
    const std::int32_t key = KeyOf(sourceObj);
    // Having no pool at all is reported in the same way as a template that was not preloaded.
    if (!pool || !pool->poolCursors.contains(key)) {
        Log::Error("[CFX_SpawnSystem.GetNextPoolObject()] Object hasn't been preloaded: " +
                   Identity(sourceObj));
        return nullptr;
    }
    auto& copies = pool->instantiatedObjects[key];
    std::int32_t index = 0;
    if (take == Take::FreeOnly) {
        index = pool->FreeIndex(sourceObj, key);
        if (index < 0) return nullptr;
    } else {
        // Must come before the clamp below, whose upper bound would be -1 for an empty ring.
        if (copies.empty()) {
            Log::Error("[CFX_SpawnSystem.GetNextPoolObject()] Object was preloaded without copies: " +
                       Identity(sourceObj));
            return nullptr;
        }
        const auto count = static_cast<std::int32_t>(copies.size());
        index = std::clamp<std::int32_t>(pool->poolCursors[key], 0, count - 1);
    }
    // Worked out after FreeIndex, which may have lengthened the ring. In a ring of 3, index 1
    // moves the cursor to 2 and index 2 wraps it to 0.
    std::int32_t& cursor = pool->poolCursors[key];
    cursor = index + 1 >= static_cast<std::int32_t>(copies.size()) ? 0 : index + 1;

    GameObject* copy = copies[size_t(index)].Get();
    if (!copy) return nullptr; // destroyed by someone else; its turn passes
    if (position) copy->transform()->SetPosition({position->x, position->y, 0});
    // When activateObject is false the caller has to switch the copy on; until then a FreeOnly
    // search still sees it as free.
    if (activateObject) copy->SetActive(true);
    return copy;
}

std::int32_t SpawnSystemHelper::FreeIndex(const TemplateRef& sourceObj, std::int32_t key) {
    // This reference stays good while the ring grows: addObjectToPool appends to the same vector,
    // so its size shows below whether a copy was made.
    auto& copies = instantiatedObjects[key];
    const auto count = static_cast<std::int32_t>(copies.size());
    const std::int32_t from = count > 0 ? std::clamp<std::int32_t>(poolCursors[key], 0, count - 1) : 0;
    for (std::int32_t step = 0; step < count; ++step) {
        // With 4 copies and the cursor at 2, the order tried is 2, 3, 0, 1. An empty ring skips
        // the loop and goes straight to growing.
        const std::int32_t index = (from + step) % count;
        // A destroyed copy is passed over, not counted as free.
        if (const GameObject* copy = copies[size_t(index)].Get(); copy && !copy->activeSelf()) return index;
    }
    // Every copy is in use: one more, so nothing the player is watching is taken away. The log line lets
    // a designer raise the preload count of a template that keeps growing.
    addObjectToPool(sourceObj, 1);
    if (static_cast<std::int32_t>(copies.size()) == count) {
        Log::Error("[CFX_SpawnSystem.GetNextPoolObject()] No copy could be made of: " + Identity(sourceObj));
        return -1;
    }
    Log::Info("SpawnSystemHelper: every copy of " + Identity(sourceObj) + " was in use; the pool now holds " +
              std::to_string(copies.size()));
    // The old size is the index of the copy just appended: a ring of 3 grows to 4 and returns 3.
    return count;
}
