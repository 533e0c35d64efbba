#pragma once

#include "platform/anim/AnimatorController.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The parameter values of one Animator, in the order of its controller's parameters.
class AnimatorParameters {
public:
    // Defaults of `controller`; with `previous`, values of the same name and type are carried over.
    void Reset(const AnimatorController* controller, const AnimatorController* previous = nullptr);
    void Clear() {
        values.clear();
        controller = nullptr;
    }

    // Each returns false (and warns once per controller and name) for an unknown name or another type.
    bool Set(std::string_view name, AnimatorParameterType type, float number, bool flag, const char* owner);
    bool Get(std::string_view name, AnimatorParameterType type, float& number, bool& flag,
             const char* owner) const;
    bool Has(std::string_view name) const { return controller && controller->FindParameter(name) >= 0; }

    bool Holds(const AnimatorCondition& condition) const;
    bool Holds(const AnimatorTransition& transition) const;
    // A transition that is taken uses up the triggers it tested.
    void ConsumeTriggers(const AnimatorTransition& transition);
    float FloatAt(int index) const;

private:
    struct Value {
        float number = 0;  // floats and ints
        bool flag = false; // bools and triggers
    };
    int Lookup(std::string_view name, AnimatorParameterType type, const char* owner) const;

    const AnimatorController* controller = nullptr;
    std::vector<Value> values;
};

} // namespace platform
