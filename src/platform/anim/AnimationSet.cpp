/*
 * Looks up a set's clips by state or by name, answering null for a bad index, an empty slot or an
 * unknown name.
 */
#include "platform/anim/AnimationSet.h"

#include "platform/anim/AnimatorController.h"

namespace platform {

const AnimationClip* AnimationSet::ClipOfState(int stateIndex) const {
    const auto& states = Controller().states;
    if (stateIndex < 0 || stateIndex >= int(states.size())) return nullptr;
    int clip = states[size_t(stateIndex)].clip;
    // -1 or another index outside the list means no clip.
    if (clip < 0 || clip >= int(clips.size())) return nullptr;
    return clips[size_t(clip)].get();
}

const AnimationClip* AnimationSet::FindClip(std::string_view clipName) const {
    for (const auto& clip : clips)
        if (clip && clip->name == clipName) return clip.get();
    return nullptr;
}

} // namespace platform
