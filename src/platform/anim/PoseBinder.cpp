/*
 * Resolves the curves of an animation set to game objects once, in Bind, so that Apply only has to
 * evaluate and write. Bind fills targets, one entry per object, property and channel with its rest
 * value, and a curve list per clip whose entries index into targets. On a clip change Apply first
 * puts unkeyed targets to rest, then writes the curves. Curves are held by raw pointer, so the
 * bound clips must stay alive and unchanged until the next Bind or Unbind.
 */
#include "platform/anim/PoseBinder.h"

#include "platform/anim/AnimationChannels.h"
#include "platform/anim/AnimationSet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

#include <algorithm>

namespace platform {

float PoseBinder::Read(GameObject* object, const Target& target) {
    Transform* t = object->transform();
    switch (target.property) {
    case ClipProperty::PositionX:
        return t->localPosition().x;
    case ClipProperty::PositionY:
        return t->localPosition().y;
    case ClipProperty::RotationZ:
        return t->localEulerAngles().z;
    case ClipProperty::ScaleX:
        return t->localScale().x;
    case ClipProperty::ScaleY:
        return t->localScale().y;
    case ClipProperty::Active:
        return object->activeSelf() ? 1.0f : 0.0f;
    // Channels have no rest value to read; Rest clears them instead of writing this 0.
    case ClipProperty::Channel:
        return 0;
    }
    return 0;
}

// Changes one component and passes the others through, so curves for X and Y of the same part
// combine. The setter is skipped when the value is already there.
void PoseBinder::Write(GameObject* object, ClipProperty property, const std::string& channel, float value) {
    Transform* t = object->transform();
    switch (property) {
    case ClipProperty::PositionX: {
        Vector3 p = t->localPosition();
        if (p.x != value) t->SetLocalPosition({value, p.y, p.z});
        break;
    }
    case ClipProperty::PositionY: {
        Vector3 p = t->localPosition();
        if (p.y != value) t->SetLocalPosition({p.x, value, p.z});
        break;
    }
    case ClipProperty::RotationZ: {
        Vector3 e = t->localEulerAngles();
        if (e.z != value) t->SetLocalEulerAngles({e.x, e.y, value});
        break;
    }
    case ClipProperty::ScaleX: {
        Vector3 s = t->localScale();
        if (s.x != value) t->SetLocalScale({value, s.y, s.z});
        break;
    }
    case ClipProperty::ScaleY: {
        Vector3 s = t->localScale();
        if (s.y != value) t->SetLocalScale({s.x, value, s.z});
        break;
    }
    case ClipProperty::Active:
        // A curve running from 0 to 1 switches the object halfway: 0.49 is off, 0.5 is on.
        object->SetActive(value >= 0.5f);
        break;
    case ClipProperty::Channel:
        AnimationChannels::Of(object)->Set(channel, value);
        break;
    }
}

// A channel goes back to rest by being cleared, and a part without the channels component is left
// without one. Other properties get their remembered value.
void PoseBinder::Rest(GameObject* object, const Target& target) {
    if (target.property == ClipProperty::Channel) {
        if (auto* channels = object->GetComponent<AnimationChannels>()) channels->Clear(target.channel);
        return;
    }
    Write(object, target, target.rest);
}

// Returns an index, not a pointer, because targets may still grow and move its elements. Clips
// that animate the same property share one target and thus one rest value.
size_t PoseBinder::FindOrAddTarget(GameObject* object, const ClipCurve& curve,
                                   std::vector<Target>& previous) {
    auto same = [&](const Target& t) {
        return t.object.Get() == object && t.property == curve.property && t.channel == curve.channel;
    };
    for (size_t i = 0; i < targets.size(); ++i)
        if (same(targets[i])) return i;
    Target target{Ref<GameObject>(object), curve.property, curve.channel, 0};
    // A property bound before (another animation set on the same rig) keeps the rest value it had then,
    // not the pose it was left in.
    bool known = false;
    for (const auto& old : previous) {
        if (same(old)) {
            target.rest = old.rest;
            known = true;
            break;
        }
    }
    // The current pose becomes the rest pose. After Unbind there is no previous entry, but Unbind
    // has put the part to rest, so the value read here is still the right one.
    if (!known) target.rest = Read(object, target);
    targets.push_back(std::move(target));
    return targets.size() - 1;
}

void PoseBinder::Bind(GameObject* root, const AnimationSet& set) {
    // The old targets are kept until the end of the bind: they supply known rest values and show
    // which parts the new set no longer animates.
    std::vector<Target> previous = std::move(targets);
    targets.clear();
    clipCurves.clear();
    boundSet = &set;
    restorePending = true;
    lastClip = nullptr;
    if (!root) return;
    for (const auto& clipPtr : set.Clips()) {
        const AnimationClip* clip = clipPtr.get();
        // A set may hold the same clip more than once; binding it again would double its curves.
        if (!clip || clipCurves.count(clip)) continue;
        auto& bound = clipCurves[clip];
        for (const auto& curve : clip->curves) {
            GameObject* object = root;
            // An empty path means the animated object itself.
            if (!curve.path.empty()) {
                Transform* found = root->transform()->Find(curve.path);
                object = found ? found->gameObject() : nullptr;
            }
            if (!object) {
                if (clip->FirstReport("path:" + curve.path))
                    Log::Warning("clip '" + clip->name + "' animates '" + curve.path + "', which '" +
                                 root->Name() + "' does not have");
                continue;
            }
            bound.push_back(BoundCurve{&curve.curve, Ref<GameObject>(object), curve.property,
                                       std::uint32_t(FindOrAddTarget(object, curve, previous))});
        }
    }
    // Parts that the new set no longer animates go back to rest.
    for (const auto& old : previous) {
        GameObject* object = old.object.Get();
        if (!object) continue;
        // If the old set keyed an arm and a leg and the new one only the leg, the arm is no longer
        // in targets, so Apply could not restore it later.
        bool kept = false;
        for (const auto& t : targets)
            kept =
                kept || (t.object.Get() == object && t.property == old.property && t.channel == old.channel);
        if (!kept) Rest(object, old);
    }
    MakeSpareChannels();
    // Sized after the last target is added, because Apply indexes it by target.
    keyedNow.assign(targets.size(), 0);
}

void PoseBinder::MakeSpareChannels() {
    // Drops spares that were handed to their part, which leaves a null pointer behind, and those
    // whose part is gone. Unused ones survive a rebind and are reused below.
    std::erase_if(spareChannels, [](const SpareChannels& s) { return !s.channels || !s.object.Get(); });
    // How many channels the clips key on each part, in the order the parts first appear.
    std::vector<std::pair<GameObject*, size_t>> keyed;
    for (const Target& t : targets) {
        GameObject* object = t.object.Get();
        if (t.property != ClipProperty::Channel || !object) continue;
        auto found =
            std::find_if(keyed.begin(), keyed.end(), [&](const auto& k) { return k.first == object; });
        if (found == keyed.end())
            keyed.emplace_back(object, 1);
        else
            ++found->second;
    }
    for (const auto& part : keyed) {
        GameObject* object = part.first;
        size_t channels = part.second;
        if (auto* existing = object->GetComponent<AnimationChannels>()) {
            existing->Reserve(channels);
            continue;
        }
        auto spare = std::find_if(spareChannels.begin(), spareChannels.end(),
                                  [&](const SpareChannels& s) { return s.object.Get() == object; });
        if (spare == spareChannels.end()) {
            spareChannels.push_back({Ref<GameObject>(object), std::make_unique<AnimationChannels>()});
            // Fetched again because push_back may have moved the list and invalidated the
            // iterator.
            spare = spareChannels.end() - 1;
            object->ReserveComponents(1);
        }
        spare->channels->Reserve(channels);
    }
}

// Adds the prepared spare on the first write. The null check matters because a used entry stays in
// the list; if the component is removed later, a new one is created.
void PoseBinder::WriteChannel(GameObject* object, const std::string& channel, float value) {
    AnimationChannels* channels = object->GetComponent<AnimationChannels>();
    if (!channels) {
        auto spare = std::find_if(spareChannels.begin(), spareChannels.end(), [&](const SpareChannels& s) {
            return s.channels && s.object.Get() == object;
        });
        if (spare != spareChannels.end())
            channels = static_cast<AnimationChannels*>(object->AddComponent(std::move(spare->channels)));
        else
            channels = object->AddComponent<AnimationChannels>();
    }
    channels->Set(channel, value);
}

void PoseBinder::Unbind() {
    // Has to run before targets is cleared, since the rest values live there.
    for (const auto& t : targets)
        if (GameObject* object = t.object.Get()) Rest(object, t);
    targets.clear();
    clipCurves.clear();
    keyedNow.clear();
    spareChannels.clear();
    boundSet = nullptr;
    lastClip = nullptr;
    // lastCurves still points into the cleared map; this flag makes the next Apply replace it
    // before use.
    restorePending = true;
}

void PoseBinder::Apply(const AnimationClip* clip, float time) {
    // Anything that changes the bound clips (Bind, Unbind, ForgetClip) also sets restorePending, so the
    // curves found for the last clip stay valid until the clip changes.
    const std::vector<BoundCurve>* curves = lastCurves;
    if (clip != lastClip || restorePending) {
        // A clip that is not in the bound set finds no curves and acts like no clip: everything
        // goes to rest.
        curves = nullptr;
        if (clip)
            if (auto it = clipCurves.find(clip); it != clipCurves.end()) curves = &it->second;
        std::fill(keyedNow.begin(), keyedNow.end(), 0);
        if (curves)
            for (const auto& c : *curves) keyedNow[c.target] = 1;
        for (size_t i = 0; i < targets.size(); ++i) {
            // Keyed targets are not reset first, as their curve writes them below. If walk keys
            // targets 0 and 1 and idle only 1, switching to idle gives keyedNow {0, 1} and rests
            // target 0 alone.
            if (keyedNow[i]) continue;
            if (GameObject* object = targets[i].object.Get()) Rest(object, targets[i]);
        }
        lastClip = clip;
        lastCurves = curves;
        restorePending = false;
    }
    if (!curves) return;
    static const std::string noChannel;
    for (const auto& c : *curves) {
        GameObject* object = c.object.Get();
        if (!object) continue;
        // The bound curve does not carry the channel name, so it is taken from the target.
        if (c.property == ClipProperty::Channel)
            WriteChannel(object, targets[c.target].channel, c.curve->Evaluate(time));
        else
            Write(object, c.property, noChannel, c.curve->Evaluate(time));
    }
}

} // namespace platform
