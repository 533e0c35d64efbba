/*
 * Shapes sample buffers in place without changing their length. ApplyEffects runs its stages in a
 * fixed order and skips those whose parameters leave them off, so default parameters change
 * nothing. The echo goes through one delay line, run once over a plain buffer or twice over a
 * loop. Normalise and FadeEdges finish a rendered buffer by setting its level and softening its
 * ends.
 */
#include "platform/audio/synth/Effects.h"

#include "platform/audio/synth/Filter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform::synth {

float SoftClip(float x) {
    x = std::clamp(x, -3.0f, 3.0f);
    const float x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2);
}

namespace {

void Distort(float amount, std::vector<float>& buffer) {
    const float drive = 1.0f + 12.0f * amount;
    // Maps a full-scale sample back to 1. At amount 0.1 the drive is 2.2; from about 0.17 on it is
    // 3 or more, SoftClip returns 1 and the make-up gain is 1 too.
    const float makeUp = 1.0f / SoftClip(drive);
    for (float& s : buffer) s = SoftClip(s * drive) * makeUp;
}

void Crush(int bits, int downsample, std::vector<float>& buffer) {
    // Steps on one side of zero: 4 bits give 8, so 0.3 becomes round(2.4) / 8 = 0.25. Zero levels
    // means no rounding.
    const float levels = bits > 0 ? static_cast<float>(1 << (std::clamp(bits, 1, 16) - 1)) : 0.0f;
    float held = 0.0f;
    for (size_t i = 0; i < buffer.size(); ++i) {
        // With downsample 4, samples 0, 4, 8 and so on are taken and the three after each repeat
        // it. Testing for <= 1 first keeps the modulo away from zero.
        if (downsample <= 1 || i % static_cast<size_t>(downsample) == 0) held = buffer[i];
        buffer[i] = levels > 0.0f ? std::round(held * levels) / levels : held;
    }
}

// wet[n] = dry[n - d] + feedback * wet[n - d]; out[n] = dry[n] + mix * wet[n]. Two rings of one
// delay each hold what the recursion needs, so the buffer is processed in place.
class EchoLine {
public:
    EchoLine(const EffectParams& effects, size_t delay)
        : feedback(effects.echoFeedback), mix(effects.echoMix), dry(delay, 0.0f), wet(delay, 0.0f) {}

    float Process(float x) {
        // The slot at `at` still holds the values from one delay ago, so it must be read before it
        // is overwritten. The delay must be at least 1; both callers return early on 0.
        const float w = dry[at] + feedback * wet[at];
        dry[at] = x;
        wet[at] = w;
        if (++at == dry.size()) at = 0;
        return x + mix * w;
    }

private:
    float feedback, mix;
    std::vector<float> dry, wet;
    size_t at = 0;
};

size_t EchoDelay(const EffectParams& effects, int sampleRate) {
    return static_cast<size_t>(effects.echoDelay * static_cast<float>(sampleRate));
}

void Echo(const EffectParams& effects, std::vector<float>& buffer, int sampleRate) {
    const size_t delay = EchoDelay(effects, sampleRate);
    // The first repeat would land at or past the end of the buffer.
    if (delay == 0 || delay >= buffer.size()) return;
    EchoLine line(effects, delay);
    for (float& s : buffer) s = line.Process(s);
}

} // namespace

void ApplyEffects(const EffectParams& effects, std::vector<float>& buffer, int sampleRate) {
    for (const auto& filter : effects.filters) ApplyFilter(filter, buffer, sampleRate);
    if (effects.distortion > 0.0f) Distort(effects.distortion, buffer);
    if (effects.bits > 0 || effects.downsample > 1) Crush(effects.bits, effects.downsample, buffer);
    if (effects.echoDelay > 0.0f && effects.echoMix > 0.0f) Echo(effects, buffer, sampleRate);
}

void ApplyEchoLooped(const EffectParams& effects, std::vector<float>& loop, int sampleRate) {
    const size_t delay = EchoDelay(effects, sampleRate);
    if (delay == 0 || effects.echoMix <= 0.0f || loop.empty()) return;
    // A first lap only fills the echo line; the second writes, each sample read before it is replaced.
    EchoLine line(effects, delay);
    for (float s : loop) line.Process(s);
    for (float& s : loop) s = line.Process(s);
}

float EchoTail(const EffectParams& effects) {
    if (effects.echoDelay <= 0.0f || effects.echoMix <= 0.0f) return 0.0f;
    const float feedback = std::clamp(effects.echoFeedback, 0.0f, 0.95f);
    // Solves mix * feedback^n = 0.01 for n. With mix and feedback both 0.3 that is 2.8, so 3
    // repeats; without feedback there is one, and log(0) is avoided.
    int repeats = 1;
    if (feedback > 0.0f)
        repeats = static_cast<int>(std::ceil(std::log(0.01f / effects.echoMix) / std::log(feedback)));
    // A mix below 0.01 gives a count of zero or less, which is raised to 1.
    repeats = std::clamp(repeats, 1, 12);
    return std::min(3.0f, effects.echoDelay * static_cast<float>(repeats));
}

bool Normalise(std::vector<float>& buffer, float peak) {
    // Four running maxima side by side: the largest value is the same whatever order it is found in.
    using Lanes = float __attribute__((vector_size(16)));
    const std::size_t count = buffer.size(), whole = count / 4 * 4;
    Lanes largest4{};
    for (std::size_t i = 0; i < whole; i += 4) {
        Lanes v;
        std::memcpy(&v, buffer.data() + i, sizeof v);
        v = v < 0 ? -v : v;
        largest4 = largest4 < v ? v : largest4;
    }
    float largest = 0.0f;
    for (int lane = 0; lane < 4; ++lane) largest = std::max(largest, largest4[lane]);
    for (std::size_t i = whole; i < count; ++i) largest = std::max(largest, std::fabs(buffer[i]));
    // Empty or near-silent buffers are left as they are, which also keeps the gain finite.
    if (largest < 1e-6f) return false;
    const float gain = peak / largest;
    for (float& s : buffer) s *= gain;
    return true;
}

void FadeEdges(std::vector<float>& buffer, int sampleRate, float fadeInSeconds, float fadeOutSeconds) {
    const size_t count = buffer.size();
    const auto fadeIn = std::min(count, static_cast<size_t>(fadeInSeconds * static_cast<float>(sampleRate)));
    const auto fadeOut =
        std::min(count, static_cast<size_t>(fadeOutSeconds * static_cast<float>(sampleRate)));
    // The gain starts at 0 and stops one step short of 1: over 4 samples it is 0, 0.25, 0.5, 0.75.
    // A fade of zero samples skips the loop and so its division.
    for (size_t i = 0; i < fadeIn; ++i) buffer[i] *= static_cast<float>(i) / static_cast<float>(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i)
        buffer[count - 1 - i] *= static_cast<float>(i) / static_cast<float>(fadeOut);
}

} // namespace platform::synth
