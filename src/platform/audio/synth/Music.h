#pragma once

#include "platform/audio/synth/SynthParams.h"

#include <cstddef>
#include <vector>

namespace platform::synth {

float MidiToHz(int midi);
float StepSeconds(const MusicParams& music);
int LoopSteps(const MusicParams& music);

// Samples in one lap of the loop.
std::size_t LoopLength(const MusicParams& music);
// One track over the whole loop, with its instrument's echo; empty for a track without steps. Tracks
// do not depend on each other, so they may render on several threads at once.
std::vector<float> RenderTrack(const MusicParams& music, std::size_t track);
// Adds the rendered tracks up in their order and runs the master effects over the sum.
std::vector<float> MixTracks(const MusicParams& music, const std::vector<std::vector<float>>& tracks);

// Renders the tracks into one buffer that loops without a seam: tails that ring past the end are
// wrapped round to the start, and the master effects see the loop in its steady state. Renders what
// MixTracks makes of every RenderTrack, holding one track at a time.
std::vector<float> RenderMusic(const MusicParams& music);

} // namespace platform::synth
