#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace platform {

// A set of the 32 object layers, one bit per layer. Converts to and from plain bit masks.
struct LayerMask {
    std::uint32_t value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(std::uint32_t bits) : value(bits) {}
    constexpr operator std::uint32_t() const { return value; }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (std::uint32_t{1} << layer)) != 0;
    }
    static constexpr LayerMask Layer(int layer) {
        return layer >= 0 && layer < 32 ? LayerMask(std::uint32_t{1} << layer) : LayerMask();
    }

    // Layer names come from the game settings; unnamed layers read as "".
    static void SetLayerName(int layer, std::string name);
    static std::string_view LayerToName(int layer);
    static int NameToLayer(std::string_view name); // -1 when no layer has that name
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
};

} // namespace platform
