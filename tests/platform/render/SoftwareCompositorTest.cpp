#include "platform/render/device/SoftwareCompositor.h"

#include <cmath>
#include <gtest/gtest.h>
#include <random>

using namespace platform;

namespace {

// x / 255 to the nearest whole number (never a tie: 255 is odd).
int Round255(int x) {
    return static_cast<int>(std::lround(x / 255.0));
}

} // namespace

// Every alpha from 0 to 255 over random pixels, with and without a tint, through quads drawn texel for
// pixel: each result is the premultiplied "over" rounded to the nearest step, whether the pixel went
// through the four-at-a-time path or the one-at-a-time tail (258 pixels a row).
TEST(SoftwareCompositor, BlendingIsPremultipliedOverRoundedToTheNearest) {
    constexpr int Width = 258, Height = 4;
    std::mt19937 random(7);
    auto byte = [&] { return static_cast<std::uint8_t>(random() % 256); };
    Image straight(Width, Height);
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x)
            straight.At(x, y) = {byte(), byte(), byte(), static_cast<std::uint8_t>(std::min(x, 255))};
    Image page(Width, Height);
    SoftwareCompositor::BlitPremultiplied(page, straight, 0, 0);

    for (Rgba8 tint : {Rgba8{255, 255, 255, 255}, Rgba8{200, 90, 255, 160}}) {
        Image target(Width, Height);
        for (Rgba8& p : target.Pixels()) p = {byte(), byte(), byte(), byte()};
        const Image below = target;
        const BatchVertex quad[4] = {
            {0, 0, tint, 0, 0}, {Width, 0, tint, 1, 0}, {Width, Height, tint, 1, 1}, {0, Height, tint, 0, 1}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SoftwareCompositor::DrawTriangles(target, &page, quad, indices);

        const int tintPremultiplied[3] = {Round255(tint.r * tint.a), Round255(tint.g * tint.a),
                                          Round255(tint.b * tint.a)};
        for (int y = 0; y < Height; ++y)
            for (int x = 0; x < Width; ++x) {
                Rgba8 s = straight.At(x, y), d = below.At(x, y);
                int a = Round255(s.a * tint.a);
                const int src[3] = {Round255(Round255(s.r * s.a) * tintPremultiplied[0]),
                                    Round255(Round255(s.g * s.a) * tintPremultiplied[1]),
                                    Round255(Round255(s.b * s.a) * tintPremultiplied[2])};
                Rgba8 expected{static_cast<std::uint8_t>(src[0] + Round255(d.r * (255 - a))),
                               static_cast<std::uint8_t>(src[1] + Round255(d.g * (255 - a))),
                               static_cast<std::uint8_t>(src[2] + Round255(d.b * (255 - a))),
                               static_cast<std::uint8_t>(a + Round255(d.a * (255 - a)))};
                ASSERT_EQ(target.At(x, y), expected)
                    << "pixel " << x << ", " << y << ", tint alpha " << int(tint.a);
            }
    }
}
