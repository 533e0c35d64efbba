#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

// The one live T of the loaded scenes, behind T's static Instance(): the single shape of the game's
// per-scene singletons (GameManager, MenuManager, SoundManager, the pool, ...).
//
//     static GameManager* Instance() { return instance.Get(); }
//     static inline platform::SceneInstance<GameManager> instance;     // Awake: instance.Claim(*this);
//
// It clears itself: it reads empty from the moment the holder's OnDestroy is called, and a freed holder
// is never reached (a generation-checked Ref), so nothing dangles across a scene change and no
// OnDestroy has to reset it. The latest claim wins.
template <class T> class SceneInstance {
public:
    T* Get() const {
        T* holder = ref.Get();
        return holder && !static_cast<const Component*>(holder)->destroyHookCalled() ? holder : nullptr;
    }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }

    void Claim(T& self) { ref.Reset(&self); }
    // Whether `self` made the latest claim, even while its OnDestroy runs (where Get() already reads
    // empty): for the clean-up only the holder should do.
    bool HeldBy(const T& self) const { return ref.Get() == &self; }

private:
    Ref<T> ref;
};

} // namespace platform
