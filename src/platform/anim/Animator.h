#pragma once

#include "platform/anim/AnimationSet.h"
#include "platform/anim/AnimatorParameters.h"
#include "platform/anim/PoseBinder.h"
#include "platform/core/Component.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// Plays an animation set on its object: runs the state machine, keys the parts under the object and
// calls clip events as hooks on the object's components (every component that registered the hook).
//
// Animators step in their own Update with the frame's scaled delta time times `speed`, so they update in
// component order with the other Update hooks: a parameter set by a component that updates earlier in
// the frame is seen in the same frame, one set later in the next. A paused game (time scale 0) or a
// speed of 0 freezes the animator entirely: no time passes and no transition is taken.
//
// Switching the object off resets the animator (default state, parameter defaults) when it is switched
// on again, unless keepStateOnDisable is set, so pooled characters start afresh.
class Animator : public Component {
public:
    float speed = 1; // playback speed; negative values count as 0
    bool keepStateOnDisable = false;

    // By library name ("Soldier", "Guns/Rifle"); an empty name or a set that cannot be loaded leaves the
    // animator without one. Parameters of the same name and type keep their values across a swap; a set
    // with the same state machine (an override of the playing controller) also keeps the current state
    // and its normalised time, otherwise the default state starts.
    void SetController(const std::string& name);
    void SetController(const char* name) { SetController(std::string(name ? name : "")); }
    void SetController(std::shared_ptr<const AnimationSet> set);
    void SetController(std::nullptr_t) { SetController(std::shared_ptr<const AnimationSet>()); }
    const std::shared_ptr<const AnimationSet>& controller() const { return set; }
    bool HasController() const { return set != nullptr; }

    // Without a controller these do nothing and the getters read false / 0; an unknown name warns once.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const { return parameters.Has(name); }

    // Switches to a state now; its start events and pose follow at the next step.
    void Play(std::string_view stateName, float normalizedTime = 0);
    bool IsInState(std::string_view stateName) const;
    const std::string& CurrentStateName() const;
    // Played time of the current state over its clip's length: rises past 1 for a clip that does not
    // loop (which holds its last pose), counts loops for one that does.
    float GetCurrentStateNormalizedTime() const;
    // Length in seconds of the first clip of the set with this name (after overrides); 0 when absent.
    float GetClipLength(std::string_view clipName) const;
    const AnimationClip* CurrentClip() const;

    // One step of `deltaSeconds` (times speed), as Update does; also for tools and previews.
    void Evaluate(float deltaSeconds);
    // Binds the clips to the parts again (after the rig under the object changed).
    void Rebind() { bound = false; }

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    static constexpr int MaxTransitionsPerStep = 8;

    double StateDuration() const;
    double StateRate() const;
    bool ExitReached(const AnimatorTransition& transition) const;
    bool Allowed(const AnimatorTransition& transition) const;
    int FindTransition() const;
    double NextExitTime() const;
    bool Enter(std::uint32_t step);
    bool Advance(double to, std::uint32_t step);
    bool FireEvent(const AnimationClip& clip, const AnimationEvent& event, std::uint32_t step);
    void ResetToDefault();
    void SetParameter(std::string_view name, AnimatorParameterType type, float number, bool flag);

    std::shared_ptr<const AnimationSet> set;
    AnimatorParameters parameters;
    PoseBinder pose;
    int stateIndex = -1;
    double stateTime = 0;
    bool enterPending = false; // the state's start events and pose are still due
    bool bound = false;
    bool evaluating = false;
    bool resetOnEnable = false;
    std::uint32_t generation = 0; // bumped by anything that ends the step in progress
};

} // namespace platform
