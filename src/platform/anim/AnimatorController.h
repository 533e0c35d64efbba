#pragma once

#include "platform/anim/AnimationSet.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AnimatorParameterType { Trigger, Bool, Float, Int };

struct AnimatorParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false; // also the initial state of a trigger
};

enum class ConditionMode {
    If,        // trigger set, or bool true
    IfNot,     // bool false
    Greater,   // float or int above threshold
    Less,      // float or int below threshold
    Equals,    // int equal to threshold
    NotEquals, // int not equal to threshold
};

struct AnimatorCondition {
    int parameter = -1; // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct AnimatorState {
    std::string name;
    int clip = -1; // index into the set's clips; -1 for a state without a clip (lasts one second)
    float speed = 1;
    int speedParameter = -1; // float parameter that multiplies speed, -1 for none
};

struct AnimatorTransition {
    static constexpr int AnyState = -1;
    int from = AnyState;
    int to = 0;
    std::vector<AnimatorCondition> conditions; // all must hold
    bool hasExitTime = false;
    float exitTime = 1;              // normalised time of the source state
    float duration = 0;              // kept from the file; switches are immediate (no cross-fade)
    bool canTransitionToSelf = true; // Any State transitions only
};

// A state machine of named states, the transitions between them and the parameters that drive them.
class AnimatorController : public AnimationSet {
public:
    static constexpr std::string_view AnyStateName = "Any State";

    const AnimatorController& Controller() const override { return *this; }

    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition>
        transitions; // Any State ones are tried first, then the source's, in order
    int defaultState = 0;

    void SetName(std::string value) { name = std::move(value); }
    int AddClip(std::shared_ptr<const AnimationClip> clip);
    int FindParameter(std::string_view parameterName) const;
    int FindState(std::string_view stateName) const;
    int FindClipIndex(std::string_view clipName) const;

    // True the first time a given message key is reported for this controller.
    bool FirstReport(const std::string& key) const { return reported.insert(key).second; }

    // Lists for each state the transitions that may leave it, in the order they are tried; call it once
    // the states and transitions are complete.
    void OrderTransitions();
    // Indices into `transitions` for `state`, Any State ones first; null when the lists are missing or
    // out of date (then every transition has to be tried).
    const std::vector<int>* TransitionsFrom(int state) const {
        if (orderedCount != transitions.size() || state < 0 || size_t(state) >= transitionOrder.size())
            return nullptr;
        return &transitionOrder[size_t(state)];
    }

private:
    mutable std::set<std::string> reported;
    std::vector<std::vector<int>> transitionOrder; // per state
    size_t orderedCount = SIZE_MAX;                // transitions.size() when ordered
};

} // namespace platform
