#pragma once

#include "platform/audio/synth/SynthParams.h"

#include <cstddef>
#include <vector>

namespace platform::synth {

// Seconds a layer sounds: its gate plus its release (and echo tail).
float LayerLength(const LayerParams& layer, float gate);

// Seconds a whole sound lasts: its set length, or until its last layer and its echo have died away.
float SoundLength(const SoundParams& sound, float gate);
// The samples RenderSound gives for it.
std::size_t SoundSampleCount(const SoundParams& sound, float gate);

// Renders one layer from its own start (the caller places it at layer.start).
// noteFreq: the pitch that layers without a frequency of their own follow (0 for plain effects);
// gate: the held length for layers without a duration of their own (< 0 for plain effects).
std::vector<float> RenderLayer(const LayerParams& layer, float noteFreq, float gate, int sampleRate);

// Mixes every layer in place and runs the sound's own effects; no normalising.
std::vector<float> RenderSound(const SoundParams& sound, float noteFreq, float gate);

} // namespace platform::synth
