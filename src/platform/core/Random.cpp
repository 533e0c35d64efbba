/*
 * Produces repeatable random numbers from a two-word state. Seed expands one number into that
 * state, NextU32 advances it, and the float and integer helpers scale its draws, so the order of
 * calls decides the results. InitState reseeds the Random stream and leaves the cosmetic one
 * alone.
 */
#include "platform/core/Random.h"

namespace platform {

namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
} // namespace

// SplitMix advances its argument and maps distinct inputs to distinct outputs, so the two words
// cannot both be 0, a state the generator would never leave.
void RandomStream::Seed(std::uint64_t seed) {
    state[0] = SplitMix(seed);
    state[1] = SplitMix(seed);
}

// xorshift128+: fast, and the same numbers on every platform (unlike the standard distributions).
std::uint32_t RandomStream::NextU32() {
    std::uint64_t s1 = state[0];
    const std::uint64_t s0 = state[1];
    state[0] = s0;
    s1 ^= s1 << 23;
    state[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
    return static_cast<std::uint32_t>((state[1] + s0) >> 32);
}

float RandomStream::Value() {
    // 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1 itself reachable.
    return static_cast<float>(NextU32() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomStream::Range(float a, float b) {
    return a + (b - a) * Value();
}

int RandomStream::Range(int a, int b) {
    // An empty range uses up no draw.
    if (b <= a) return a;
    // 64 bits hold a span wider than int. The product's high half scales the draw: in Range(3, 7)
    // a draw of 0xC0000000 gives 3 + 3 = 6, and b is not reached.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    return static_cast<int>(a +
                            static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

namespace Random {
RandomStream& Stream() {
    static RandomStream stream;
    return stream;
}
void InitState(std::uint64_t seed) {
    Stream().Seed(seed);
}
float Range(float a, float b) {
    return Stream().Range(a, b);
}
int Range(int a, int b) {
    return Stream().Range(a, b);
}
float value() {
    return Stream().Value();
}
} // namespace Random

namespace CosmeticRandom {
RandomStream& Stream() {
    static RandomStream stream(12345);
    return stream;
}
float Range(float a, float b) {
    return Stream().Range(a, b);
}
int Range(int a, int b) {
    return Stream().Range(a, b);
}
} // namespace CosmeticRandom

} // namespace platform
