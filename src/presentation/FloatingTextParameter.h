#pragma once

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

#include <string>

namespace platform {
class FieldVisitor;
}

// What a floating text says, where above its owner it appears and in which colour.
struct FloatingTextParameter {
    std::string message = "MESSAGE";
    platform::Vector2 localTextOffset{0, 1};
    platform::Color textColor{1, 0.92156863f, 0.015686275f, 1};

    void Describe(platform::FieldVisitor& visitor);
};
