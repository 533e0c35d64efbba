/*
 * Leads from JSON text to a finished clip in two steps that can run apart: ParseDescription checks
 * the text and fills a ParsedSound, and RenderDescription turns that into samples. Length and
 * sample rate can be asked of the parsed form without rendering. SynthesiseClip chains both steps
 * and gathers the warnings of each.
 */
#include "platform/audio/synth/SoundSynthesiser.h"

#include "platform/audio/synth/Effects.h"
#include "platform/audio/synth/Music.h"
#include "platform/audio/synth/Voice.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform::synth {
namespace {

// FNV-1a over the name's bytes. It seeds the parser, so a sound gets the same noise seeds on each
// run, while renaming it changes them.
std::uint32_t HashName(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

} // namespace

bool ParseDescription(const std::string& name, const std::string& fileName, std::string_view jsonText,
                      ParsedSound& out, std::string& error) {
    auto document = JsonDocument::Parse(jsonText, fileName, &error);
    if (!document) return false;
    try {
        // Assigned once parsing has succeeded; on an exception `out` keeps its old content.
        out = ParseSound(*document, HashName(name));
        return true;
    } catch (const SynthError& e) {
        error = document->Message(PlaceOf(*document, e.Field()), e.Field(), e.Problem());
    } catch (const nlohmann::json::exception& e) {
        // Reached when a json accessor throws by itself, for instance when "type" is a number. No
        // field path is known then, so the message points at the root.
        error = document->Message(document->Root(), "", e.what());
    }
    return false;
}

std::vector<float> RenderSamples(const ParsedSound& parsed, std::vector<std::string>& warnings) {
    std::vector<float> samples;
    float peak = 0.0f;
    if (parsed.isMusic) {
        samples = RenderMusic(parsed.music);
        peak = parsed.music.volume;
    } else {
        // There is no note to follow here. RenderedLength passes the same gate of -1, and the two
        // must stay in step.
        samples = RenderSound(parsed.sound, 0.0f, -1.0f);
        // Fades out over 4 ms (176 samples at 44100) and leaves the attack alone. Music is not
        // faded, as that would put a dip at the loop's seam.
        FadeEdges(samples, parsed.sound.sampleRate, 0.0f, 0.004f);
        peak = parsed.sound.volume;
    }
    if (!Normalise(samples, peak)) warnings.push_back("it renders only silence");
    return samples;
}

AudioClipPtr RenderDescription(const std::string& name, const ParsedSound& parsed,
                               std::vector<std::string>& warnings) {
    auto samples = RenderSamples(parsed, warnings);
    return std::make_shared<AudioClip>(name, std::move(samples), SampleRateOf(parsed));
}

std::size_t RenderedLength(const ParsedSound& parsed) {
    if (parsed.isMusic) return LoopLength(parsed.music);
    return SoundSampleCount(parsed.sound, -1.0f);
}

int SampleRateOf(const ParsedSound& parsed) {
    return parsed.isMusic ? parsed.music.sampleRate : parsed.sound.sampleRate;
}

SynthResult SynthesiseClip(const std::string& name, std::string_view jsonText) {
    SynthResult result;
    ParsedSound parsed;
    if (!ParseDescription(name, name + ".json", jsonText, parsed, result.error)) return result;
    result.warnings = std::move(parsed.warnings);
    result.clip = RenderDescription(name, parsed, result.warnings);
    return result;
}

} // namespace platform::synth
