#pragma once

#include "util/Singleton.h"

#include <any>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Korvel::DesignPattern {

// Topic-based publish/subscribe. A callback is identified by the object and method it calls, so adding
// the same one twice keeps one entry.
class Observer : public Singleton<Observer> {
public:
    struct CallBackObserver {
        const void* target = nullptr;
        std::string method; // any stable identity of the method on the target
        std::function<void(const std::any&)> call;
        bool operator==(const CallBackObserver& o) const { return target == o.target && method == o.method; }
    };

    template <class C>
    static CallBackObserver Bind(C* target, void (C::*fn)(const std::any&), std::string methodName) {
        return {target, std::move(methodName), [target, fn](const std::any& data) { (target->*fn)(data); }};
    }

    void AddObserver(const std::string& topicName, CallBackObserver callbackObserver);
    void RemoveObserver(const std::string& topicName, const CallBackObserver& callbackObserver);
    void Notify(const std::string& topicName, const std::any& Data);
    void Notify(const std::string& topicName);

    std::vector<CallBackObserver>& CreateListObserverForTopic(const std::string& topicName);
    bool HasTopic(const std::string& topicName) const { return dictObserver.count(topicName) > 0; }

private:
    std::map<std::string, std::vector<CallBackObserver>> dictObserver;
};

} // namespace Korvel::DesignPattern
