/*
 * Keeps the live parameter values of one animator in a vector parallel to its controller's
 * parameter list, so one index serves both. Reset fills that vector and has to run before named
 * access can succeed. Set and Get turn a name into an index through Lookup, while conditions
 * already carry an index and are tested directly.
 */
#include "platform/anim/AnimatorParameters.h"

#include "platform/core/Log.h"

#include <cmath>

namespace platform {
namespace {

const char* KindName(AnimatorParameterType type) {
    switch (type) {
    case AnimatorParameterType::Trigger:
        return "trigger";
    case AnimatorParameterType::Bool:
        return "bool";
    case AnimatorParameterType::Float:
        return "float";
    case AnimatorParameterType::Int:
        return "int";
    }
    return "";
}

} // namespace

// The old values are moved aside first, since they are read while the new ones are built. They are
// indexed through previous, so it has to be the controller they were laid out for.
void AnimatorParameters::Reset(const AnimatorController* newController, const AnimatorController* previous) {
    std::vector<Value> old = std::move(values);
    values.clear();
    if (!newController) {
        controller = nullptr;
        return;
    }
    values.resize(newController->parameters.size());
    for (size_t i = 0; i < values.size(); ++i) {
        const auto& p = newController->parameters[i];
        // One float holds both numeric kinds, so int defaults beyond 2^24 may be rounded.
        values[i].number = p.type == AnimatorParameterType::Int ? float(p.defaultInt) : p.defaultFloat;
        // A trigger starts unset whatever its defaultBool says.
        values[i].flag = p.type == AnimatorParameterType::Bool && p.defaultBool;
        if (!previous) continue;
        // Matching by name survives reordering: a parameter that moved from index 0 to 2 copies
        // old[0] into values[2]. A trigger still set is carried over too.
        int before = previous->FindParameter(p.name);
        if (before >= 0 && size_t(before) < old.size() && previous->parameters[size_t(before)].type == p.type)
            values[i] = old[size_t(before)];
    }
    controller = newController;
}

// Returns -1 silently without a controller, but warns for an unknown name or a wrong type. A
// trigger passes as a bool, for Set as well as Get; a bool does not pass as a trigger.
int AnimatorParameters::Lookup(std::string_view name, AnimatorParameterType type, const char* owner) const {
    if (!controller) return -1;
    int index = controller->FindParameter(name);
    if (index < 0) {
        // The reported keys live in the controller, so animators sharing it also share the
        // warning, and only the first owner is named.
        if (controller->FirstReport("parameter:" + std::string(name)))
            Log::Warning("controller '" + controller->Name() + "' has no parameter '" + std::string(name) +
                         "' (used on '" + owner + "')");
        return -1;
    }
    AnimatorParameterType actual = controller->parameters[size_t(index)].type;
    // Bool readers may look at triggers, as engines allow.
    bool compatible =
        actual == type || (type == AnimatorParameterType::Bool && actual == AnimatorParameterType::Trigger);
    if (!compatible) {
        if (controller->FirstReport("type:" + std::string(name) + ":" + KindName(type)))
            Log::Warning("parameter '" + std::string(name) + "' of controller '" + controller->Name() +
                         "' is a " + KindName(actual) + ", not a " + KindName(type) + " (used on '" + owner +
                         "')");
        return -1;
    }
    return index;
}

bool AnimatorParameters::Set(std::string_view name, AnimatorParameterType type, float number, bool flag,
                             const char* owner) {
    int index = Lookup(name, type, owner);
    if (index < 0) return false;
    Value& v = values[size_t(index)];
    // Truncation goes towards zero, 2.9 to 2 and -2.9 to -2, so Equals can compare whole numbers
    // exactly.
    if (type == AnimatorParameterType::Int)
        v.number = std::trunc(number);
    else
        v.number = number;
    v.flag = flag;
    return true;
}

bool AnimatorParameters::Get(std::string_view name, AnimatorParameterType type, float& number, bool& flag,
                             const char* owner) const {
    int index = Lookup(name, type, owner);
    if (index < 0) return false;
    number = values[size_t(index)].number;
    flag = values[size_t(index)].flag;
    return true;
}

float AnimatorParameters::FloatAt(int index) const {
    return index >= 0 && size_t(index) < values.size() ? values[size_t(index)].number : 0;
}

// A bad index fails in every mode, IfNot and NotEquals included. Greater and Less are strict: 5 is
// not greater than 5.
bool AnimatorParameters::Holds(const AnimatorCondition& c) const {
    if (c.parameter < 0 || size_t(c.parameter) >= values.size()) return false;
    const Value& v = values[size_t(c.parameter)];
    switch (c.mode) {
    case ConditionMode::If:
        return v.flag;
    case ConditionMode::IfNot:
        return !v.flag;
    case ConditionMode::Greater:
        return v.number > c.threshold;
    case ConditionMode::Less:
        return v.number < c.threshold;
    case ConditionMode::Equals:
        return v.number == c.threshold;
    case ConditionMode::NotEquals:
        return v.number != c.threshold;
    }
    return false;
}

// An empty condition list holds, which leaves the exit time as the sole limit.
bool AnimatorParameters::Holds(const AnimatorTransition& transition) const {
    for (const auto& c : transition.conditions)
        if (!Holds(c)) return false;
    return true;
}

// Testing leaves triggers set, so this belongs after a transition has been chosen; clearing
// earlier would lose triggers for transitions not taken.
void AnimatorParameters::ConsumeTriggers(const AnimatorTransition& transition) {
    if (!controller) return;
    for (const auto& c : transition.conditions) {
        if (c.parameter < 0 || size_t(c.parameter) >= values.size()) continue;
        if (controller->parameters[size_t(c.parameter)].type == AnimatorParameterType::Trigger)
            values[size_t(c.parameter)].flag = false;
    }
}

} // namespace platform
