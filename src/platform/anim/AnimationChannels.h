#pragma once

#include "platform/core/Component.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Named float values that clips key on a part ("color.a", "color.r", ...) for other components of the
// same object to read: either each frame with Get/TryGet, or by subscribing to changes. A channel that
// the playing clip no longer keys is cleared, so readers fall back to their own value.
class AnimationChannels : public Component {
public:
    using Listener = std::function<void(std::optional<float>)>; // nullopt when the channel is cleared

    // The object's channels, added when missing.
    static AnimationChannels* Of(GameObject* object);

    // Room for `channels` values, so the first writes during play do not grow the list.
    void Reserve(size_t channels) { values.reserve(channels); }

    void Set(std::string_view channel, float value);
    void Clear(std::string_view channel);
    bool Has(std::string_view channel) const { return Find(channel) != nullptr; }
    bool TryGet(std::string_view channel, float& value) const;
    float Get(std::string_view channel, float fallback) const;

    // Calls `listener` whenever the channel changes value or is cleared. Returns an id for Unsubscribe.
    int Subscribe(std::string channel, Listener listener);
    void Unsubscribe(int id);

private:
    struct Value {
        std::string name;
        float value;
    };
    struct Subscription {
        int id;
        std::string channel;
        Listener listener;
    };
    const Value* Find(std::string_view channel) const;
    void Notify(std::string_view channel, std::optional<float> value);

    std::vector<Value> values; // a part keys a handful of channels, so a flat list beats a map
    std::vector<Subscription> subscriptions;
    int nextId = 1;
};

} // namespace platform
