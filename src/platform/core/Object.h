#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

namespace platform {

// Identity of an engine object in the registry: the slot is reused after destruction, the generation is not.
struct ObjectHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool operator==(const ObjectHandle&) const = default;
};

// Base of everything that lives in a scene (game objects and components). Holds the registry identity that
// Ref<T> checks, so a handle to a destroyed object reads as empty instead of dangling.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    ObjectHandle Handle() const { return handle; }
    // Unique for the whole run (never reused), usable as a map key.
    std::uint64_t InstanceId() const { return (std::uint64_t(handle.generation) << 32) | handle.slot; }

    // Inline: every Ref read asks it, many thousand times a frame.
    static bool IsAlive(ObjectHandle h) {
        return h.slot != 0 && h.slot < slotCount && slots[h.slot].generation == h.generation;
    }
    static Object* Lookup(ObjectHandle h) { return IsAlive(h) ? slots[h.slot].object : nullptr; }

protected:
    std::string name;

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // A view of the registry's slots, kept current by the registry whenever its storage moves.
    static inline const Slot* slots = nullptr;
    static inline std::uint32_t slotCount = 0;
    struct Registry;
    static Registry& TheRegistry();

    ObjectHandle handle;
};

// A generation-checked reference: reads as empty once the object it names has been destroyed.
template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>> Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* object = nullptr) {
        pointer = object;
        if (!object) {
            handle = {};
            return;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            handle = static_cast<const Object*>(object)->Handle();
        } else {
            auto* base = dynamic_cast<const Object*>(object);
            handle = base ? base->Handle() : ObjectHandle{};
            if (!base) pointer = nullptr;
        }
    }

    T* Get() const { return pointer && Object::IsAlive(handle) ? pointer : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    ObjectHandle Handle() const { return handle; }

private:
    T* pointer = nullptr;
    ObjectHandle handle;
};

} // namespace platform
