#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/synth/SynthParser.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::synth {

// Reads a JSON description (resources/Sounds/README.md). False with the reason in error (naming the
// field, or the JSON line and column) when it cannot be rendered; unknown fields go to out.warnings.
bool ParseDescription(const std::string& name, std::string_view jsonText, ParsedSound& out,
                      std::string& error);

// Renders a parsed description into a clip named `name`. Safe to call from any thread.
AudioClipPtr RenderDescription(const std::string& name, const ParsedSound& parsed,
                               std::vector<std::string>& warnings);

// A music clip can also render in parts, one for each track, on any threads; MixMusic then makes the
// clip RenderDescription makes. RenderParts is how many parts a description has (1 for a plain sound).
std::size_t RenderParts(const ParsedSound& parsed);
std::vector<std::vector<float>> RenderMusicTracks(const ParsedSound& parsed);
AudioClipPtr MixMusic(const std::string& name, const ParsedSound& parsed,
                      const std::vector<std::vector<float>>& tracks, std::vector<std::string>& warnings);
// Rough work of rendering a description, to start the longest first.
double RenderCost(const ParsedSound& parsed);

struct SynthResult {
    AudioClipPtr clip; // null when the description is unusable
    std::string error;
    std::vector<std::string> warnings;
};

// Both steps at once.
SynthResult SynthesiseClip(const std::string& name, std::string_view jsonText);

} // namespace platform::synth
