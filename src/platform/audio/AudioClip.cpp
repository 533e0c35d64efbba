/*
 * Stores mono samples and derives a clip's length and peak from them.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

// A rate of 0 or less becomes 44100, so Length never divides by zero.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name(std::move(name)), samples(std::move(samples)),
      sampleRate(sampleRate > 0 ? sampleRate : defaultSampleRate) {}

float AudioClip::Length() const {
    // 22050 samples at 44100 Hz give 0.5 s.
    return static_cast<float>(static_cast<double>(samples.size()) / sampleRate);
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

} // namespace platform
