#include "platform/anim/RigPart.h"

#include "platform/anim/AnimationChannels.h"
#include "platform/core/GameObject.h"

namespace platform {

const AnimationChannels* RigPart::Channels() const {
    // Components are only ever appended, so any component added since the last look that is still
    // there sits last, and instance ids are never reused. Otherwise the list only lost components:
    // the kept answer stands unless it was the one that went.
    const auto& list = gameObject()->Components();
    std::uint64_t last = list.empty() ? 0 : list.back()->InstanceId();
    if (list.size() == channelsKeyCount && last == channelsKeyLast) {
        if (!channelsFound) return nullptr;
        const AnimationChannels* kept = channels.Get();
        if (kept && !kept->destroyPending()) return kept;
    }
    channels.Reset(GetComponent<AnimationChannels>());
    channelsFound = channels.Get() != nullptr;
    channelsKeyCount = list.size();
    channelsKeyLast = last;
    return channels.Get();
}

Color RigPart::AnimatedColor() const {
    Color result = color;
    if (const AnimationChannels* found = Channels()) {
        found->TryGet("color.r", result.r);
        found->TryGet("color.g", result.g);
        found->TryGet("color.b", result.b);
        found->TryGet("color.a", result.a);
    }
    return result;
}

} // namespace platform
