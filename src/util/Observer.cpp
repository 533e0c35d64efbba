/*
 * Keeps a list of callbacks per topic string and calls them in the order they were added. Adding,
 * removing and notifying all reach the list through the same look-up.
 */
#include "util/Observer.h"

#include <algorithm>

namespace Korvel::DesignPattern {

std::vector<Observer::CallBackObserver>& Observer::CreateListObserverForTopic(const std::string& topicName) {
    // The map's operator[] inserts an empty list for an unknown topic, so even a Notify or
    // RemoveObserver makes HasTopic return true for it afterwards.
    return dictObserver[topicName];
}

void Observer::AddObserver(const std::string& topicName, CallBackObserver callbackObserver) {
    auto& set = CreateListObserverForTopic(topicName);
    if (std::find(set.begin(), set.end(), callbackObserver) == set.end())
        set.push_back(std::move(callbackObserver));
}

void Observer::RemoveObserver(const std::string& topicName, const CallBackObserver& callbackObserver) {
    auto& set = CreateListObserverForTopic(topicName);
    set.erase(std::remove(set.begin(), set.end(), callbackObserver), set.end());
}

void Observer::Notify(const std::string& topicName, const std::any& Data) {
    // The set must not change while it is walked; a copy keeps a misbehaving callback from breaking it.
    auto set = CreateListObserverForTopic(topicName);
    for (auto& callback : set)
        if (callback.call) callback.call(Data);
}

void Observer::Notify(const std::string& topicName) {
    Notify(topicName, std::any{});
}

} // namespace Korvel::DesignPattern
