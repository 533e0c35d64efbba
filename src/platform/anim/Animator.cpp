/*
 * Plays a state machine in steps. Evaluate fires any pending start events, then alternates between
 * taking transitions and advancing stateTime to the next exit point until the step's time is used
 * up, and last applies the pose. Event hooks may call back into the animator, so whatever
 * redirects playback bumps `generation`; FireEvent, Enter and Advance return false once it differs
 * from the value the step began with. stateIndex is -1 when there is no state to play, and
 * stateTime counts clip seconds without wrapping at loops.
 */
#include "platform/anim/Animator.h"

#include "platform/anim/AnimationLibrary.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Slack for comparing state times built from sums of frame steps with exit points.
constexpr double TimeEpsilon = 1e-9;
} // namespace

// A failed load yields null, which takes away the set now playing.
void Animator::SetController(const std::string& name) {
    SetController(name.empty() ? nullptr : AnimationLibrary::LoadController(name));
}

// Setting the set that is already playing changes nothing, so callers may repeat it without
// restarting the state.
void Animator::SetController(std::shared_ptr<const AnimationSet> newSet) {
    if (newSet == set) return;
    // Keeps the old set alive to the end of the call: its controller and clip length are still
    // needed below.
    std::shared_ptr<const AnimationSet> old = std::move(set);
    set = std::move(newSet);
    ++generation;
    bound = false;
    if (!set) {
        pose.Unbind();
        parameters.Clear();
        stateIndex = -1;
        stateTime = 0;
        enterPending = false;
        return;
    }
    const AnimatorController& controller = set->Controller();
    const AnimatorController* previous = old ? &old->Controller() : nullptr;
    parameters.Reset(&controller, previous);
    // Compares controller objects, not names, so two separately loaded copies count as different
    // machines.
    if (previous == &controller && stateIndex >= 0) {
        // Same state machine with other clips: carry on in the same state at the same point.
        double before = old->ClipOfState(stateIndex) ? old->ClipOfState(stateIndex)->length : 1;
        // With 0.5 s played of a 2 s clip this is 0.25, which becomes 1 s in a 4 s clip. Completed
        // loops carry over too, and start events are not made due again.
        double normalized = before > 0 ? stateTime / before : 0;
        double after = StateDuration();
        stateTime = normalized * after;
        return;
    }
    // An out-of-range default is pulled to the nearest state: 7 among three states gives 2.
    stateIndex = controller.states.empty()
                     ? -1
                     : std::clamp(controller.defaultState, 0, int(controller.states.size()) - 1);
    stateTime = 0;
    enterPending = stateIndex >= 0;
}

// Reset gets no previous controller here, unlike in SetController, so no values are handed over
// from one.
void Animator::ResetToDefault() {
    if (!set) return;
    const AnimatorController& controller = set->Controller();
    parameters.Reset(&controller);
    stateIndex = controller.states.empty()
                     ? -1
                     : std::clamp(controller.defaultState, 0, int(controller.states.size()) - 1);
    stateTime = 0;
    enterPending = stateIndex >= 0;
    pose.ForgetClip();
    ++generation;
}

void Animator::SetParameter(std::string_view name, AnimatorParameterType type, float number, bool flag) {
    if (set) parameters.Set(name, type, number, flag, gameObject()->Name().c_str());
}

void Animator::SetTrigger(std::string_view name) {
    SetParameter(name, AnimatorParameterType::Trigger, 0, true);
}
void Animator::ResetTrigger(std::string_view name) {
    SetParameter(name, AnimatorParameterType::Trigger, 0, false);
}
void Animator::SetBool(std::string_view name, bool value) {
    SetParameter(name, AnimatorParameterType::Bool, 0, value);
}
void Animator::SetFloat(std::string_view name, float value) {
    SetParameter(name, AnimatorParameterType::Float, value, false);
}
void Animator::SetInteger(std::string_view name, int value) {
    // Integers travel as float, which is exact for whole numbers up to 16,777,216 in size.
    SetParameter(name, AnimatorParameterType::Int, float(value), false);
}

bool Animator::GetBool(std::string_view name) const {
    float number = 0;
    bool flag = false;
    if (set) parameters.Get(name, AnimatorParameterType::Bool, number, flag, gameObject()->Name().c_str());
    return flag;
}
float Animator::GetFloat(std::string_view name) const {
    float number = 0;
    bool flag = false;
    if (set) parameters.Get(name, AnimatorParameterType::Float, number, flag, gameObject()->Name().c_str());
    return number;
}
int Animator::GetInteger(std::string_view name) const {
    float number = 0;
    bool flag = false;
    if (set) parameters.Get(name, AnimatorParameterType::Int, number, flag, gameObject()->Name().c_str());
    return int(number);
}

// Restarts the state even when it is already current. An unknown name leaves playback as it was.
void Animator::Play(std::string_view stateName, float normalizedTime) {
    if (!set) return;
    const AnimatorController& controller = set->Controller();
    int index = controller.FindState(stateName);
    if (index < 0) {
        if (controller.FirstReport("state:" + std::string(stateName)))
            Log::Warning("controller '" + controller.Name() + "' has no state '" + std::string(stateName) +
                         "' (played on '" + gameObject()->Name() + "')");
        return;
    }
    stateIndex = index;
    // Needs the new stateIndex, because StateDuration reads the current clip: 0.5 on a 2 s clip
    // starts at 1 s.
    stateTime = std::max(0.0f, normalizedTime) * StateDuration();
    enterPending = true;
    ++generation;
}

bool Animator::IsInState(std::string_view stateName) const {
    return stateIndex >= 0 && CurrentStateName() == stateName;
}

const std::string& Animator::CurrentStateName() const {
    static const std::string none;
    if (!set || stateIndex < 0) return none;
    return set->Controller().states[size_t(stateIndex)].name;
}

const AnimationClip* Animator::CurrentClip() const {
    return set ? set->ClipOfState(stateIndex) : nullptr;
}

double Animator::StateDuration() const {
    // A state without a clip lasts a second, so exit times still mean something on it.
    const AnimationClip* clip = CurrentClip();
    return clip ? std::max(0.0f, clip->length) : 1.0;
}

float Animator::GetCurrentStateNormalizedTime() const {
    if (!set || stateIndex < 0) return 0;
    double duration = StateDuration();
    // A clip of zero length counts as fully played.
    return duration > 0 ? float(stateTime / duration) : 1.0f;
}

float Animator::GetClipLength(std::string_view clipName) const {
    const AnimationClip* clip = set ? set->FindClip(clipName) : nullptr;
    return clip ? clip->length : 0;
}

// Clip seconds per second of step time: speed 2 with a parameter of 0.5 gives 1. A negative
// product stops the state instead of playing it backwards. Needs a set and a valid stateIndex.
double Animator::StateRate() const {
    const AnimatorState& state = set->Controller().states[size_t(stateIndex)];
    double rate = state.speed;
    if (state.speedParameter >= 0) rate *= parameters.FloatAt(state.speedParameter);
    return std::max(0.0, rate);
}

bool Animator::ExitReached(const AnimatorTransition& transition) const {
    double duration = StateDuration();
    if (duration <= 0) return true;
    double exitAt = double(transition.exitTime) * duration;
    const AnimationClip* clip = CurrentClip();
    bool everyLoop = clip && clip->loop && transition.exitTime < 1;
    // Measured over total played time: exit time 1.5 on a 2 s clip is reached at 3 s, even if it
    // loops.
    if (!everyLoop) return stateTime + TimeEpsilon >= exitAt;
    // Below 1 on a looping clip, the exit point comes round again in each loop.
    double local = stateTime - std::floor((stateTime + TimeEpsilon) / duration) * duration;
    return local + TimeEpsilon >= exitAt;
}

bool Animator::Allowed(const AnimatorTransition& t) const {
    if (t.from == AnimatorTransition::AnyState) {
        // Without this test an any-state transition whose conditions stay true would restart its
        // own target again and again.
        if (t.to == stateIndex && !t.canTransitionToSelf) return false;
    } else if (t.from != stateIndex) {
        return false;
    }
    return parameters.Holds(t);
}

// Returns the index of the first transition that can be taken now, or -1. Any-state transitions
// come before the state's own, each group in the controller's order.
int Animator::FindTransition() const {
    const AnimatorController& controller = set->Controller();
    const auto& transitions = controller.transitions;
    auto taken = [&](const AnimatorTransition& t) {
        return Allowed(t) && (!t.hasExitTime || ExitReached(t));
    };
    if (const std::vector<int>* order = controller.TransitionsFrom(stateIndex)) {
        for (int i : *order)
            if (taken(transitions[size_t(i)])) return i;
        return -1;
    }
    // Used when the controller gives no ready-made list; two passes keep the same priority.
    for (bool anyState : {true, false}) {
        for (size_t i = 0; i < transitions.size(); ++i) {
            const AnimatorTransition& t = transitions[i];
            if ((t.from == AnimatorTransition::AnyState) != anyState) continue;
            if (taken(t)) return int(i);
        }
    }
    return -1;
}

// Gives the next exit point as a stateTime value, or infinity if none lies ahead. Only transitions
// whose conditions hold now count, so the step does not stop for others.
double Animator::NextExitTime() const {
    double duration = StateDuration();
    double next = INFINITY;
    // ExitReached is already true for a zero duration, so there is no point to stop at.
    if (duration <= 0) return next;
    const AnimationClip* clip = CurrentClip();
    const AnimatorController& controller = set->Controller();
    const std::vector<int>* order = controller.TransitionsFrom(stateIndex);
    const size_t count = order ? order->size() : controller.transitions.size();
    for (size_t k = 0; k < count; ++k) {
        const AnimatorTransition& t = controller.transitions[order ? size_t((*order)[k]) : k];
        if (!t.hasExitTime || !Allowed(t)) continue;
        double exitAt = double(t.exitTime) * duration;
        if (clip && clip->loop && t.exitTime < 1) {
            // On a 2 s loop with exit time 0.25 and stateTime 3.1, the loop began at 2 and its
            // exit point 2.5 has passed, so the next is 4.5.
            double loopStart = std::floor((stateTime + TimeEpsilon) / duration) * duration;
            exitAt += loopStart;
            if (exitAt <= stateTime + TimeEpsilon) exitAt += duration;
        }
        // Only points strictly ahead count, so each stop moves time forward.
        if (exitAt > stateTime) next = std::min(next, exitAt);
    }
    return next;
}

bool Animator::FireEvent(const AnimationClip& clip, const AnimationEvent& event, std::uint32_t step) {
    GameObject* object = gameObject();
    bool called = false;
    // By index: a hook may add components.
    for (size_t i = 0; i < object->Components().size(); ++i) {
        Component* c = object->Components()[i].get();
        if (c->destroyPending() || !c->HasHook(event.function)) continue;
        called = true;
        c->CallHook(event.function);
        // The hook ended this step, so the remaining components do not get the event.
        if (generation != step) return false;
    }
    if (!called && clip.FirstReport("event:" + event.function))
        Log::Warning("animation event '" + event.function + "' of clip '" + clip.name +
                     "' calls no hook on '" + object->Name() + "'");
    return true;
}

bool Animator::Enter(std::uint32_t step) {
    // Cleared before the events fire: a hook that calls Play sets it again, and that must last
    // until the next step.
    enterPending = false;
    const AnimationClip* clip = CurrentClip();
    if (!clip) return true;
    return clip->VisitEventsAt(stateTime,
                               [&](const AnimationEvent& e, double) { return FireEvent(*clip, e, step); });
}

bool Animator::Advance(double to, std::uint32_t step) {
    double from = stateTime;
    const AnimationClip* clip = CurrentClip();
    // Hooks see the state at the event's own time.
    bool finished = !clip || clip->VisitEventsBetween(from, to, [&](const AnimationEvent& e, double at) {
        stateTime = at;
        return FireEvent(*clip, e, step);
    });
    // After an interruption stateTime may already belong to another state, so it is left alone.
    if (finished) stateTime = to;
    return finished;
}

void Animator::Evaluate(float deltaSeconds) {
    // A hook that calls Evaluate on this animator returns here; the guard below clears the flag on
    // every way out.
    if (!set || stateIndex < 0 || evaluating) return;
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(evaluating);
    // A hook may swap the controller; the clips being played must outlive the step that plays them.
    const std::shared_ptr<const AnimationSet> playing = set;

    if (!bound || !pose.IsBoundTo(set.get())) {
        pose.Bind(gameObject(), *set);
        bound = true;
    }
    const std::uint32_t step = generation;
    // Start events come before any transition, so a state entered through Play fires them even if
    // it is left at once.
    if (enterPending && !Enter(step)) return;

    double budget = std::max(0.0, double(deltaSeconds) * std::max(0.0f, speed));
    int taken = 0;
    for (;;) {
        int transition = FindTransition();
        if (transition >= 0) {
            // Eight switches are carried out; the ninth is dropped and the pose of the state
            // reached so far is applied.
            if (++taken > MaxTransitionsPerStep) {
                const AnimatorController& controller = set->Controller();
                if (controller.FirstReport("loop"))
                    Log::Warning("controller '" + controller.Name() + "' changed state " +
                                 std::to_string(MaxTransitionsPerStep) +
                                 " times in one step; some transitions keep firing");
                break;
            }
            const AnimatorTransition& t = set->Controller().transitions[size_t(transition)];
            // Done before the next search, so a trigger that caused this switch is spent when the
            // new state's transitions are tested.
            parameters.ConsumeTriggers(t);
            stateIndex = t.to;
            // Enter reads the state and its time, so both are set first.
            stateTime = 0;
            if (!Enter(step)) return;
            continue;
        }
        // Tested after the transitions, so Evaluate(0) can still switch state and apply a pose.
        if (budget <= 0) break;
        double rate = StateRate();
        // At rate 0 no exit point can be reached, and the division below needs a positive rate.
        if (rate <= 0) break;
        double target = stateTime + budget * rate;
        double exitAt = NextExitTime();
        // Stop at an exit point inside the step, take the transition there, and play the rest of the
        // step in the next state, so long steps keep the same events as short ones.
        if (exitAt < target) {
            // Turns clip time back into step time: from 1.8 to an exit at 2.0 at rate 2 costs 0.1,
            // so a budget of 0.5 leaves 0.4 for the next state.
            budget -= (exitAt - stateTime) / rate;
            target = exitAt;
        } else {
            budget = 0;
        }
        if (!Advance(target, step)) return;
        taken = 0; // only a chain of switches with no time passing is a runaway
    }
    const AnimationClip* clip = CurrentClip();
    pose.Apply(clip, clip ? float(clip->SampleTime(stateTime)) : 0.0f);
}

void Animator::Update() {
    // Paused or stopped: nothing moves, not even a transition.
    if (Time::deltaTime * speed <= 0) return;
    Evaluate(Time::deltaTime);
}

void Animator::OnEnable() {
    if (resetOnEnable) ResetToDefault();
    resetOnEnable = false;
}

// Ends a step in progress when a hook switches the object off. The reset itself waits for
// OnEnable, so the last state can still be read meanwhile.
void Animator::OnDisable() {
    ++generation;
    if (!keepStateOnDisable) resetOnEnable = true;
}

} // namespace platform
