/*
 * A small constexpr colour value with named constants, hex unpacking, tinting by multiplication
 * and blending.
 */
#pragma once

#include <cstdint>

namespace platform {

// Linear colour with alpha, each channel 0..1.
struct Color {
    // The default is opaque white, which leaves another colour unchanged when multiplied with it.
    float r = 1;
    float g = 1;
    float b = 1;
    float a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92f, 0.016f, 1}; }

    // From 0xRRGGBB or 0xRRGGBBAA written as "#rrggbb" in data files.
    static constexpr Color FromRgb(std::uint32_t rgb, float alpha = 1) {
        // Each byte is shifted down, masked and divided by 255, so 0xFF8000 becomes about (1,
        // 0.502, 0); alpha comes from the argument alone.
        return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, alpha};
    }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    // t is not clamped: 0 gives x, 1 gives y, and 1.5 runs past y, possibly outside 0..1.
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
};

} // namespace platform
