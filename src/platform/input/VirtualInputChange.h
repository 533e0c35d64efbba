#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A value set by an on-screen control; kept as data so a recording can carry it.
struct VirtualInputChange {
    enum class Kind : std::uint8_t { Axis, ButtonDown, ButtonUp };

    Kind kind = Kind::Axis;
    std::string name = {};
    float value = 0; // axes only

    bool operator==(const VirtualInputChange&) const = default;
};

} // namespace platform
