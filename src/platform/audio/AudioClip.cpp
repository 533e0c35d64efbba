/*
 * Holds a clip's samples, given at once or made by a recipe on first use. The sample count is
 * fixed at construction, so Length needs no rendering, while Peak does. One mutex guards the
 * samples and the rendered flag.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace platform {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name(std::move(name)), sampleCount(samples.size()),
      sampleRate(sampleRate > 0 ? sampleRate : defaultSampleRate), samples(std::move(samples)),
      rendered(true) {}

// An empty recipe gives silence of the asked length. The check reads the member because the
// parameter has been moved from by then.
AudioClip::AudioClip(std::string name, std::size_t sampleCount, int sampleRate, Recipe recipe)
    : name(std::move(name)), sampleCount(sampleCount),
      sampleRate(sampleRate > 0 ? sampleRate : defaultSampleRate), recipe(std::move(recipe)),
      rendered(!this->recipe) {
    if (rendered) samples.assign(sampleCount, 0.0f);
}

const std::vector<float>& AudioClip::Samples() const {
    // Held while the recipe runs, so a second thread waits and then finds the samples ready.
    std::lock_guard lock(renderMutex);
    if (!rendered) {
        samples = recipe();
        samples.resize(sampleCount); // a recipe that misjudged its length must not move the timing
        rendered = true;
    }
    return samples;
}

bool AudioClip::IsRendered() const {
    std::lock_guard lock(renderMutex);
    return rendered;
}

void AudioClip::DropSamples() {
    std::lock_guard lock(renderMutex);
    // Without a recipe the samples could not be made again.
    if (!recipe) return;
    samples = {};
    rendered = false;
}

float AudioClip::Length() const {
    return static_cast<float>(static_cast<double>(sampleCount) / sampleRate);
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : Samples()) peak = std::max(peak, std::fabs(s));
    return peak;
}

} // namespace platform
