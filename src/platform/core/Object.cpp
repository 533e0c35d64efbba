#include "platform/core/Object.h"

#include <vector>

namespace platform {
namespace {

struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};

struct Registry {
    std::vector<Slot> slots{Slot{}}; // slot 0 is never used, so a default handle is never alive
    std::vector<std::uint32_t> freeSlots;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

} // namespace

Object::Object() {
    auto& registry = TheRegistry();
    std::uint32_t slot;
    if (!registry.freeSlots.empty()) {
        slot = registry.freeSlots.back();
        registry.freeSlots.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(registry.slots.size());
        registry.slots.push_back({});
    }
    registry.slots[slot].object = this;
    handle = {slot, registry.slots[slot].generation};
}

Object::~Object() {
    auto& registry = TheRegistry();
    auto& slot = registry.slots[handle.slot];
    slot.object = nullptr;
    ++slot.generation;
    registry.freeSlots.push_back(handle.slot);
}

bool Object::IsAlive(ObjectHandle h) {
    auto& slots = TheRegistry().slots;
    return h.slot != 0 && h.slot < slots.size() && slots[h.slot].generation == h.generation;
}

Object* Object::Lookup(ObjectHandle h) {
    return IsAlive(h) ? TheRegistry().slots[h.slot].object : nullptr;
}

} // namespace platform
