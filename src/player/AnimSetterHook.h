#pragma once

#include <optional>
#include <string>
#include <string_view>

// Clip events are parameterless, so a clip that sets one of the character's own animation parameters
// names the setter and its arguments in the event:
//     "AnimSetTrigger:hurt"   "AnimSetBool:reloading:false"   "AnimSetFloat:speed:0.5"   "AnimSetSpeed:0"
struct AnimSetterHook {
    enum class Kind { Trigger, Bool, Float, Speed };

    Kind kind = Kind::Trigger;
    std::string parameter; // empty for Speed
    float number = 0;      // Float and Speed
    bool flag = false;     // Bool

    // Empty for names that are not setter events or whose arguments do not read.
    static std::optional<AnimSetterHook> Parse(std::string_view hookName);
};
