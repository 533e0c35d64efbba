#pragma once

#include "platform/anim/AnimationChannels.h"
#include "platform/anim/AnimationClip.h"
#include "platform/core/Object.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

class AnimationSet;
class GameObject;

// Connects the curves of an animation set's clips to the parts under an animated object and writes them.
// Each animated property remembers its rest value (read when first bound), and a property that the
// playing clip does not key is put back to rest when the clip changes, so a walk never leaves a leg
// raised in idle. Between clip changes unkeyed properties are left to game code.
class PoseBinder {
public:
    void Bind(GameObject* root, const AnimationSet& set);
    void Unbind();
    bool IsBoundTo(const AnimationSet* set) const { return boundSet == set && set; }

    // Writes `clip` at clip time `time` (null: no clip, everything at rest).
    void Apply(const AnimationClip* clip, float time);
    // The next Apply restores every property the clip does not key, as after a fresh bind.
    void ForgetClip() {
        lastClip = nullptr;
        restorePending = true;
    }

private:
    struct Target {
        Ref<GameObject> object;
        ClipProperty property;
        std::string channel;
        float rest = 0;
    };
    // Carries what writing needs of its target, so a step walks one list instead of two.
    struct BoundCurve {
        const AnimationCurve* curve;
        Ref<GameObject> object;
        ClipProperty property;
        std::uint32_t target; // 32 bits: two curves to a cache line
    };

    size_t FindOrAddTarget(GameObject* object, const ClipCurve& curve, std::vector<Target>& previous);
    static float Read(GameObject* object, const Target& target);
    static void Write(GameObject* object, const Target& target, float value) {
        Write(object, target.property, target.channel, value);
    }
    static void Write(GameObject* object, ClipProperty property, const std::string& channel, float value);
    static void Rest(GameObject* object, const Target& target);
    void WriteChannel(GameObject* object, const std::string& channel, float value);
    void MakeSpareChannels();

    const AnimationSet* boundSet = nullptr;
    std::vector<Target> targets;
    std::unordered_map<const AnimationClip*, std::vector<BoundCurve>> clipCurves;
    std::vector<unsigned char> keyedNow; // per target, scratch for Apply
    const AnimationClip* lastClip = nullptr;
    const std::vector<BoundCurve>* lastCurves = nullptr; // those of lastClip
    bool restorePending = true;
    // Channels for parts that the bound clips key but that have none yet, made at bind time and added
    // to the part on its first channel write, so that write does not allocate mid-play. Until then the
    // part has no channels, exactly as without the spare.
    struct SpareChannels {
        Ref<GameObject> object;
        std::unique_ptr<AnimationChannels> channels;
    };
    std::vector<SpareChannels> spareChannels;
};

} // namespace platform
