/*
 * Stores named floats on an object and tells subscribers when one changes or goes away. Set and
 * Clear alter the list before they call Notify, so a listener that reads the channel back sees the
 * new state. Set updates a known name in place, which keeps names unique and lets Find stop at the
 * first match.
 */
#include "platform/anim/AnimationChannels.h"

#include "platform/core/GameObject.h"

#include <algorithm>

namespace platform {

AnimationChannels* AnimationChannels::Of(GameObject* object) {
    if (!object) return nullptr;
    if (auto* channels = object->GetComponent<AnimationChannels>()) return channels;
    return object->AddComponent<AnimationChannels>();
}

const AnimationChannels::Value* AnimationChannels::Find(std::string_view channel) const {
    for (const auto& v : values)
        if (v.name == channel) return &v;
    return nullptr;
}

void AnimationChannels::Set(std::string_view channel, float value) {
    for (auto& v : values) {
        if (v.name != channel) continue;
        // Writing an equal value notifies nobody, so a clip may set the same number each frame
        // without waking its listeners.
        if (v.value == value) return;
        v.value = value;
        Notify(channel, value);
        return;
    }
    values.push_back(Value{std::string(channel), value});
    // A new channel is announced even when its value is 0, since readers were using their own
    // fallback until now.
    Notify(channel, value);
}

void AnimationChannels::Clear(std::string_view channel) {
    auto it = std::find_if(values.begin(), values.end(), [&](const Value& v) { return v.name == channel; });
    // Clearing an absent channel is silent, so repeated clears send one notice.
    if (it == values.end()) return;
    values.erase(it);
    Notify(channel, std::nullopt);
}

// Leaves value untouched when the channel is absent, so the caller can preload it with a default.
bool AnimationChannels::TryGet(std::string_view channel, float& value) const {
    const Value* v = Find(channel);
    if (!v) return false;
    value = v->value;
    return true;
}

float AnimationChannels::Get(std::string_view channel, float fallback) const {
    const Value* v = Find(channel);
    return v ? v->value : fallback;
}

int AnimationChannels::Subscribe(std::string channel, Listener listener) {
    // Ids count up and are not handed out again, so an old id cannot remove a newer subscription.
    int id = nextId++;
    subscriptions.push_back(Subscription{id, std::move(channel), std::move(listener)});
    return id;
}

void AnimationChannels::Unsubscribe(int id) {
    std::erase_if(subscriptions, [id](const Subscription& s) { return s.id == id; });
}

void AnimationChannels::Notify(std::string_view channel, std::optional<float> value) {
    // A listener may unsubscribe (itself or others) while we walk the list: call copies by id.
    std::vector<int> ids;
    for (const auto& s : subscriptions)
        if (s.channel == channel) ids.push_back(s.id);
    for (int id : ids) {
        // Looked up afresh because an earlier listener may have removed this entry or made the
        // vector move. Listeners added during the walk are not in ids and wait for the next
        // change.
        auto it = std::find_if(subscriptions.begin(), subscriptions.end(),
                               [id](const Subscription& s) { return s.id == id; });
        if (it == subscriptions.end()) continue;
        // The copy keeps the callable alive if the listener removes its own subscription while it
        // runs.
        Listener call = it->listener;
        call(value);
    }
}

} // namespace platform
