#pragma once

#include <cstdint>

namespace platform {

// Gameplay randomness, seeded by --seed so a run can be repeated. Cosmetic effects (particles, shakes,
// sound variations) draw from CosmeticRandom instead, so a windowed and a headless run stay the same game.
class RandomStream {
public:
    explicit RandomStream(std::uint64_t seed = 0x9E3779B97F4A7C15ull) { Seed(seed); }
    void Seed(std::uint64_t seed);
    std::uint32_t NextU32();
    float Value();                 // [0, 1]
    float Range(float a, float b); // [a, b]
    int Range(int a, int b);       // [a, b), a when b <= a

private:
    std::uint64_t state[2];
};

namespace Random {
void InitState(std::uint64_t seed);
float Range(float a, float b);
int Range(int a, int b);
float value();
RandomStream& Stream();
} // namespace Random

namespace CosmeticRandom {
float Range(float a, float b);
int Range(int a, int b);
RandomStream& Stream();
} // namespace CosmeticRandom

} // namespace platform
