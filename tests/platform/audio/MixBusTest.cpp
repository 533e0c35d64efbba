#include "platform/audio/MixBus.h"

#include "AudioTestClips.h"
#include "platform/audio/SoundLibrary.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

using namespace platform;

namespace {

std::vector<float> Render(MixBus& bus, std::size_t frames) {
    std::vector<float> stereo(2 * frames);
    bus.Mix(stereo.data(), frames);
    return stereo;
}

TEST(MixBus, AQuietSumPassesUntouchedOnBothSides) {
    MixBus bus(44100);
    auto a = MakeClip("a", 0.1f), b = MakeClip("b", 0.05f);
    bus.Start(1, a, 0.5f, false, false);
    bus.Start(2, b, 0.25f, false, false);
    const auto out = Render(bus, 6000);
    for (std::size_t i = 0; i < 6000; ++i) {
        float sum = 0.0f;
        if (i < a->SampleCount()) sum += a->Samples()[i] * 0.5f;
        if (i < b->SampleCount()) sum += b->Samples()[i] * 0.25f;
        ASSERT_EQ(out[2 * i], sum) << i;
        ASSERT_EQ(out[2 * i + 1], sum) << i;
    }
    EXPECT_FALSE(bus.IsSounding(2)); // played to its end
    EXPECT_FALSE(bus.IsSounding(1));
    EXPECT_EQ(bus.LimiterGain(), 1.0f);
}

TEST(MixBus, VoicesEndLoopHoldWhenPausedAndRunOnWhenMuted) {
    const std::size_t clipFrames = 441; // 10 ms
    struct Case {
        const char* what;
        bool loop, paused;
        float gain;
        int sampleRate;
        bool soundingAfter; // after 1,000 bus frames
        bool heard;
    } cases[] = {
        {"plain", false, false, 1.0f, 44100, false, true},
        {"looped", true, false, 1.0f, 44100, true, true},
        {"paused", false, true, 1.0f, 44100, true, false},
        {"muted", false, false, 0.0f, 44100, false, false},   // runs out of samples all the same
        {"half rate", false, false, 1.0f, 22050, true, true}, // its 441 samples last 882 frames
    };
    for (const auto& c : cases) {
        MixBus bus(44100);
        auto clip =
            MakeClip("tone", static_cast<float>(clipFrames) / static_cast<float>(c.sampleRate), c.sampleRate);
        bus.Start(7, clip, c.gain, c.paused, c.loop);
        const auto first = Render(bus, c.sampleRate == 22050 ? 850 : 1000);
        EXPECT_EQ(bus.IsSounding(7), c.soundingAfter) << c.what;
        const bool heard = std::any_of(first.begin(), first.end(), [](float s) { return s != 0.0f; });
        EXPECT_EQ(heard, c.heard) << c.what;
    }
    // A paused voice starts again where it was held; a stopped one is forgotten.
    MixBus bus(44100);
    auto clip = MakeClip("tone", 0.01f);
    bus.Start(1, clip, 1.0f, true, false);
    Render(bus, 300);
    bus.Set(1, 1.0f, false);
    EXPECT_EQ(Render(bus, 1)[0], clip->Samples()[0]);
    bus.Stop(1);
    EXPECT_FALSE(bus.IsSounding(1));
    EXPECT_EQ(bus.VoiceCount(), 0u);
}

// One second of a fight with the game's own sounds: the level music, an automatic rifle, hits and
// deaths, the player hurt, a grenade and a rocket going off together. Their plain sum goes far past
// full scale; what leaves the bus never reaches it, and the quiet moments stay untouched.
TEST(MixBus, ABusySecondOfAFightDoesNotClip) {
    SoundLibrary library;
    library.LoadAll(LASTEVAC_SOURCE_RESOURCES);
    const int rate = 44100;
    struct Cue {
        const char* sound;
        float at, gain;
    };
    std::vector<Cue> cues = {{"musicLevel1", 0.0f, 0.5f}};
    for (int i = 0; i < 10; ++i) cues.push_back({"gunAuto", 0.05f + 0.1f * static_cast<float>(i), 1.0f});
    for (float at : {0.12f, 0.25f, 0.41f, 0.58f, 0.7f}) cues.push_back({"enemyHit", at, 1.0f});
    for (float at : {0.3f, 0.62f}) cues.push_back({"enemyDie", at, 1.0f});
    cues.push_back({"hurtPlayer", 0.45f, 1.0f});
    cues.push_back({"explosion", 0.5f, 1.0f});
    cues.push_back({"explosion", 0.52f, 1.0f});
    cues.push_back({"rocketFall", 0.35f, 1.0f});

    MixBus bus(rate);
    std::vector<double> plain(static_cast<std::size_t>(rate), 0.0); // what a bus without a limiter adds up
    std::vector<float> out(2 * static_cast<std::size_t>(rate));
    const std::size_t block = 441; // 10 ms, as a device pulls it
    int id = 0;
    for (std::size_t start = 0; start < plain.size(); start += block) {
        for (const auto& cue : cues) {
            const auto at = static_cast<std::size_t>(cue.at * static_cast<float>(rate));
            if (at < start || at >= start + block) continue;
            auto clip = library.Find(cue.sound);
            ASSERT_TRUE(clip) << cue.sound;
            const auto& s = clip->Samples();
            for (std::size_t i = 0; i < s.size() && start + i < plain.size(); ++i)
                plain[start + i] += static_cast<double>(s[i]) * cue.gain;
            bus.Start(++id, clip, cue.gain, false, cue.sound == std::string("musicLevel1"));
        }
        bus.Mix(out.data() + 2 * start, std::min(block, plain.size() - start));
    }
    const auto overs =
        std::count_if(plain.begin(), plain.end(), [](double s) { return std::fabs(s) >= 1.0; });
    EXPECT_GT(overs, rate / 100) << "the fixture is not busy enough to show clipping";
    float loudest = 0.0f;
    for (float s : out) loudest = std::max(loudest, std::fabs(s));
    EXPECT_LE(loudest, MixBus::ceiling);
    EXPECT_GT(loudest, 0.8f * MixBus::ceiling); // loud stays loud
    // Before the first shot the music alone plays, exactly as rendered.
    const auto& music = library.Find("musicLevel1")->Samples();
    for (std::size_t i = 0; i < 100; ++i) ASSERT_EQ(out[2 * i], music[i] * 0.5f) << i;
}

} // namespace
