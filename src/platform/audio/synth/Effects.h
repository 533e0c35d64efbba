#pragma once

#include "platform/audio/synth/SynthParams.h"

#include <vector>

namespace platform::synth {

// Filters, then distortion, then the bit crusher, then the echo, in place. The echo needs room at
// the end of the buffer for its tail (EchoTail tells how much).
void ApplyEffects(const EffectParams& effects, std::vector<float>& buffer, int sampleRate);

// The echo of a buffer that loops: repeats from the end come round into the start.
void ApplyEchoLooped(const EffectParams& effects, std::vector<float>& loop, int sampleRate);

// Seconds until the echo has died down below -40 dB (capped, so a feedback near 1 stays bounded).
float EchoTail(const EffectParams& effects);

// Scales the buffer so that its peak is `peak`; false when it holds only silence.
bool Normalise(std::vector<float>& buffer, float peak);

// Short fades keep clips from clicking where they start and end abruptly.
void FadeEdges(std::vector<float>& buffer, int sampleRate, float fadeInSeconds, float fadeOutSeconds);

float SoftClip(float x);

} // namespace platform::synth
