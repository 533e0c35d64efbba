/*
 * Gives each object a registry slot on construction and frees it on destruction, so handles can be
 * checked later.
 */
#include "platform/core/Object.h"

#include <vector>

namespace platform {

struct Object::Registry {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used, so a default handle is never alive
    std::vector<std::uint32_t> freeSlots;
};

Object::Registry& Object::TheRegistry() {
    static Registry registry;
    return registry;
}

Object::Object() {
    auto& registry = TheRegistry();
    std::uint32_t slot;
    if (!registry.freeSlots.empty()) {
        slot = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.push_back({});
        // push_back can move the storage, so the pointer and count behind IsAlive are refreshed.
        slots = registry.slots.data();
        slotCount = static_cast<std::uint32_t>(registry.slots.size());
    }
    registry.slots[slot].object = this;
    handle = {slot, registry.slots[slot].generation};
}

Object::~Object() {
    auto& registry = TheRegistry();
    auto& slot = registry.slots[handle.slot];
    slot.object = nullptr;
    // A stale handle {5, 1} no longer matches once slot 5 is at generation 2.
    ++slot.generation;
    registry.freeSlots.push_back(handle.slot);
}

} // namespace platform
