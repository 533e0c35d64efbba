#pragma once

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "util/Singleton.h"

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace Korvel::DesignPattern {

// A free-list of scene components keyed by their run-time type name: every object whose component has
// the same type shares one pool, whatever template it was made from.
class PoolingObject : public Singleton<PoolingObject> {
public:
    // A null argument names no type: it is logged and answers none, as an unknown type would.
    template <class T> static T* createPooling(T* _Object) {
        if (!_Object) {
            platform::Log::Error("PoolingObject.createPooling: no object given; nothing to pool");
            return nullptr;
        }
        auto& list = Lists()[typeid(*_Object).name()];
        while (!list.empty()) {
            platform::Ref<platform::Component> front = list.front();
            list.erase(list.begin());
            // A pooled object destroyed by a scene change stays in the list; skip it.
            if (auto* component = front.Get()) {
                component->gameObject()->SetActive(true);
                return static_cast<T*>(component);
            }
        }
        return nullptr;
    }

    // A null argument is logged and changes nothing.
    template <class T> static void DestroyPooling(T* _Object) {
        if (!_Object) {
            platform::Log::Error("PoolingObject.DestroyPooling: no object given; nothing to pool or destroy");
            return;
        }
        auto& lists = Lists();
        auto it = lists.find(typeid(*_Object).name());
        if (it == lists.end()) {
            platform::GameObject::Destroy(_Object->gameObject());
            return;
        }
        _Object->gameObject()->SetActive(false);
        it->second.emplace_back(_Object);
    }

    static std::map<std::string, std::vector<platform::Ref<platform::Component>>>& Lists() {
        static std::map<std::string, std::vector<platform::Ref<platform::Component>>> dic_PoolingObject;
        return dic_PoolingObject;
    }
};

} // namespace Korvel::DesignPattern
