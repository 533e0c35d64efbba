#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/synth/SynthParser.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace platform::synth {

// Reads a JSON description (resources/Sounds/README.md) of the sound `name` from `fileName`. False with
// the reason in error, "<file>:<line>:<column>: <field>: <problem>", when it cannot be rendered; unknown
// fields go to out.warnings in the same form.
bool ParseDescription(const std::string& name, const std::string& fileName, std::string_view jsonText,
                      ParsedSound& out, std::string& error);

// Renders a parsed description into a clip named `name`. Safe to call from any thread.
AudioClipPtr RenderDescription(const std::string& name, const ParsedSound& parsed,
                               std::vector<std::string>& warnings);

// The samples RenderDescription puts in its clip.
std::vector<float> RenderSamples(const ParsedSound& parsed, std::vector<std::string>& warnings);
// How many samples a description renders to, and at what rate, known without rendering it.
std::size_t RenderedLength(const ParsedSound& parsed);
int SampleRateOf(const ParsedSound& parsed);

struct SynthResult {
    AudioClipPtr clip; // null when the description is unusable
    std::string error;
    std::vector<std::string> warnings;
};

// Both steps at once, for a description read from "<name>.json".
SynthResult SynthesiseClip(const std::string& name, std::string_view jsonText);

} // namespace platform::synth
