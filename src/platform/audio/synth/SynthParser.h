#pragma once

#include "platform/audio/synth/SynthParams.h"
#include "platform/resources/JsonDocument.h"

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform::synth {

// A description that cannot be rendered: the field's path ("sound.layers[0].freq", empty when none is
// known) and the problem; what() reads "<field>: <problem>".
class SynthError : public std::runtime_error {
public:
    SynthError(std::string field, std::string problem)
        : std::runtime_error(field.empty() ? problem : field + ": " + problem), field(std::move(field)),
          problem(std::move(problem)) {}
    const std::string& Field() const { return field; }
    const std::string& Problem() const { return problem; }

private:
    std::string field;
    std::string problem;
};

struct ParsedSound {
    bool isMusic = false;
    SoundParams sound;
    MusicParams music;
    // Unknown fields, "<file>:<line>:<column>: <field>: unknown field": typos should not pass in silence.
    std::vector<std::string> warnings;
};

// seed makes the noise of each file its own and the same on every run.
ParsedSound ParseSound(const JsonDocument& document, std::uint32_t seed);

// The value of the document a SynthError's field names (the nearest one that exists).
const nlohmann::json& PlaceOf(const JsonDocument& document, std::string_view field);

// One step token of a pattern: "." rest, "-" hold, "x"/"X" soft/hard hit, a note such as "C#3".
// Returns the MIDI note, -1 for a hit, -2 for a rest, -3 for a hold; throws on anything else.
int ParseStepToken(const std::string& token, float& velocity);

} // namespace platform::synth
