#include "platform/audio/synth/SoundSynthesiser.h"

#include "platform/audio/synth/Effects.h"
#include "platform/audio/synth/Music.h"
#include "platform/audio/synth/Voice.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace platform::synth {
namespace {

std::uint32_t HashName(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h;
}

} // namespace

bool ParseDescription(const std::string& name, std::string_view jsonText, ParsedSound& out,
                      std::string& error) {
    try {
        out = ParseSound(nlohmann::json::parse(jsonText), HashName(name));
        return true;
    } catch (const SynthError& e) {
        error = e.what();
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
    }
    return false;
}

namespace {

AudioClipPtr MakeClip(const std::string& name, std::vector<float> samples, int sampleRate, float peak,
                      std::vector<std::string>& warnings) {
    if (!Normalise(samples, peak)) warnings.push_back("it renders only silence");
    return std::make_shared<AudioClip>(name, std::move(samples), sampleRate);
}

} // namespace

AudioClipPtr RenderDescription(const std::string& name, const ParsedSound& parsed,
                               std::vector<std::string>& warnings) {
    if (parsed.isMusic) return MixMusic(name, parsed, RenderMusicTracks(parsed), warnings);
    std::vector<float> samples = RenderSound(parsed.sound, 0.0f, -1.0f);
    FadeEdges(samples, parsed.sound.sampleRate, 0.0f, 0.004f);
    return MakeClip(name, std::move(samples), parsed.sound.sampleRate, parsed.sound.volume, warnings);
}

std::size_t RenderParts(const ParsedSound& parsed) {
    return parsed.isMusic ? std::max<std::size_t>(1, parsed.music.tracks.size()) : 1;
}

std::vector<std::vector<float>> RenderMusicTracks(const ParsedSound& parsed) {
    std::vector<std::vector<float>> tracks;
    for (std::size_t i = 0; i < parsed.music.tracks.size(); ++i)
        tracks.push_back(RenderTrack(parsed.music, i));
    return tracks;
}

AudioClipPtr MixMusic(const std::string& name, const ParsedSound& parsed,
                      const std::vector<std::vector<float>>& tracks, std::vector<std::string>& warnings) {
    return MakeClip(name, MixTracks(parsed.music, tracks), parsed.music.sampleRate, parsed.music.volume,
                    warnings);
}

double RenderCost(const ParsedSound& parsed) {
    if (parsed.isMusic) return static_cast<double>(LoopLength(parsed.music)) * parsed.music.tracks.size();
    return static_cast<double>(SoundLength(parsed.sound, -1.0f)) * parsed.sound.sampleRate *
           static_cast<double>(parsed.sound.layers.size());
}

SynthResult SynthesiseClip(const std::string& name, std::string_view jsonText) {
    SynthResult result;
    ParsedSound parsed;
    if (!ParseDescription(name, jsonText, parsed, result.error)) return result;
    result.warnings = std::move(parsed.warnings);
    result.clip = RenderDescription(name, parsed, result.warnings);
    return result;
}

} // namespace platform::synth
