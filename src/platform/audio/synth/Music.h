#pragma once

#include "platform/audio/synth/SynthParams.h"

#include <vector>

namespace platform::synth {

float MidiToHz(int midi);
float StepSeconds(const MusicParams& music);
int LoopSteps(const MusicParams& music);

// Renders the tracks into one buffer that loops without a seam: tails that ring past the end are
// wrapped round to the start, and the master effects see the loop in its steady state.
std::vector<float> RenderMusic(const MusicParams& music);

} // namespace platform::synth
