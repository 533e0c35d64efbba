#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <string>
#include <typeinfo>

namespace Korvel::DesignPattern {

std::string ReadableTypeName(const std::type_info& type);

// Cached look-up of the one active component of type T in the loaded scenes. A destroyed object is
// noticed on the next access and replaced by a fresh search, so a scene change needs no reset.
template <class T> class SingletonBehaviour : public platform::Component {
public:
    static T* Instance() {
        if (!instance) instance.Reset(platform::FindObjectOfType<T>());
        if (!instance) platform::Log::Error(ReadableTypeName(typeid(T)) + " == null");
        return instance.Get();
    }
    static void ClearInstance() { instance.Reset(); }

private:
    static inline platform::Ref<T> instance;
};

} // namespace Korvel::DesignPattern
