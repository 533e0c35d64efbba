#pragma once

#include "platform/audio/synth/SynthParams.h"

#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::synth {

// A description that cannot be rendered; what() names the field.
class SynthError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ParsedSound {
    bool isMusic = false;
    SoundParams sound;
    MusicParams music;
    std::vector<std::string> warnings; // unknown fields: typos should not pass in silence
};

// seed makes the noise of each file its own and the same on every run.
ParsedSound ParseSound(const nlohmann::json& root, std::uint32_t seed);

// One step token of a pattern: "." rest, "-" hold, "x"/"X" soft/hard hit, a note such as "C#3".
// Returns the MIDI note, -1 for a hit, -2 for a rest, -3 for a hold; throws on anything else.
int ParseStepToken(const std::string& token, float& velocity);

} // namespace platform::synth
