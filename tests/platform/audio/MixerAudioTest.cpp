#include "AudioTestClips.h"
#include "platform/audio/AudioChannel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/MixerAudioBackend.h"
#include "platform/core/Log.h"

#include <SDL.h>
#include <chrono>
#include <cstdlib>
#include <future>
#include <gtest/gtest.h>
#include <thread>

using namespace platform;

namespace {

// CTest sets SDL_AUDIODRIVER=dummy; a direct run gets the same unless the caller chose a driver.
class MixerAudio : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setenv("SDL_AUDIODRIVER", "dummy", 0); }

    void SetUp() override {
        system = std::make_unique<AudioSystem>(AudioSystem::Mode::Auto);
        ASSERT_EQ(system->Backend(), AudioBackendKind::Mixer) << "the dummy audio device did not open";
    }

    // Picks the voices carrying the channel's id and expects exactly one. With none or several the
    // test is marked as failed but goes on, with a default record or the first match.
    AudioVoiceInfo OnlyVoiceOf(const AudioChannel& channel) {
        std::vector<AudioVoiceInfo> list;
        for (auto& voice : system->Voices())
            if (voice.channel == channel.Id()) list.push_back(voice);
        EXPECT_EQ(list.size(), 1u);
        return list.empty() ? AudioVoiceInfo{} : list[0];
    }

    // The device plays in real time, so waiting for an end means waiting for the clock.
    bool WaitUntilSilent(const AudioChannel& channel, float seconds) {
        auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::duration<float>(seconds)) {
            // The step handed to Update equals the 10 ms sleep below, so the system's time roughly
            // follows the clock.
            system->Update(0.01f);
            if (!channel.IsPlaying()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    std::unique_ptr<AudioSystem> system;
};

TEST_F(MixerAudio, OneShotVolumesMapOntoTheMixChannel) {
    // The heard volume is channel volume times factor, held to at most 1: 0.5 x 0.5 gives 0.25,
    // while 0.5 x 4 would be 2 and is heard as 1.
    const struct {
        float channelVolume, factor, heard;
    } cases[] = {{1.0f, 1.0f, 1.0f}, {0.5f, 0.5f, 0.25f}, {1.0f, 0.0f, 0.0f}, {0.5f, 4.0f, 1.0f}};
    auto clip = MakeClip("shot", 1.0f);
    for (const auto& c : cases) {
        AudioChannel fx;
        fx.SetVolume(c.channelVolume);
        fx.PlayOneShot(clip, c.factor);
        // Mix volumes are whole steps of 1/128.
        EXPECT_NEAR(OnlyVoiceOf(fx).volume, c.heard, 1.0f / 128) << c.channelVolume << " x " << c.factor;
    }
}

TEST_F(MixerAudio, MutedMusicKeepsPlayingAtVolumeZero) {
    AudioChannel music;
    music.SetClip(MakeClip("theme", 2.0f));
    music.SetLoop(true);
    music.SetVolume(0.5f);
    music.Play();
    EXPECT_NEAR(OnlyVoiceOf(music).volume, 0.5f, 1.0f / 128);

    music.SetMute(true);
    auto muted = OnlyVoiceOf(music);
    // Zero is a whole mix step, so this needs no tolerance, unlike the 0.5 checks around it.
    EXPECT_FLOAT_EQ(muted.volume, 0.0f);
    EXPECT_FALSE(muted.paused);
    EXPECT_TRUE(music.IsPlaying());

    music.SetMute(false);
    EXPECT_NEAR(OnlyVoiceOf(music).volume, 0.5f, 1.0f / 128);
}

TEST_F(MixerAudio, ChannelAndGlobalPauseHoldTheMixChannel) {
    AudioChannel music, fx;
    music.SetClip(MakeClip("theme", 2.0f));
    music.SetLoop(true);
    music.Play();
    fx.PlayOneShot(MakeClip("boom", 2.0f));

    music.Pause(true);
    EXPECT_TRUE(OnlyVoiceOf(music).paused);
    EXPECT_FALSE(OnlyVoiceOf(fx).paused);
    // A paused channel does not count as playing, although its voice is still listed.
    EXPECT_FALSE(music.IsPlaying());

    system->PauseAll(true);
    EXPECT_TRUE(OnlyVoiceOf(fx).paused);
    system->PauseAll(false);
    EXPECT_FALSE(OnlyVoiceOf(fx).paused);
    EXPECT_TRUE(OnlyVoiceOf(music).paused); // its own pause outlasts the global one

    music.Pause(false);
    EXPECT_FALSE(OnlyVoiceOf(music).paused);
    EXPECT_TRUE(music.IsPlaying());
}

TEST_F(MixerAudio, FinishedOneShotStopsAndLoopGoesOn) {
    AudioChannel fx, music;
    music.SetClip(MakeClip("beat", 0.05f));
    music.SetLoop(true);
    music.Play();
    fx.PlayOneShot(MakeClip("tick", 0.03f));
    EXPECT_TRUE(WaitUntilSilent(fx, 3.0f));
    EXPECT_TRUE(music.IsPlaying()); // many times round by now
}

// Without threads (a browser build) nothing runs on a device callback: the bus is mixed and queued
// by Collect, once a frame, and a voice plays out through those pulls alone.
TEST(MixerAudioMainThread, VoicesPlayOutThroughTheFramesPulls) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto backend = MixerAudioBackend::Open(4, error, MixerAudioBackend::Pull::MainThread);
    ASSERT_TRUE(backend) << error;
    AudioVoice voice;
    voice.id = 1;
    voice.clip = MakeClip("tick", 0.05f);
    voice.volume = 1.0f;
    ASSERT_TRUE(backend->Start(voice));
    EXPECT_TRUE(backend->IsSounding(voice));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_TRUE(backend->IsSounding(voice)); // no frame has pulled yet: it has not moved
    for (int frame = 0; frame < 300 && backend->IsSounding(voice); ++frame) {
        backend->Collect();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(backend->IsSounding(voice));
    backend->Halt(voice);
}

TEST(MixerAudioStart, FallsBackToSilentWithOneWarning) {
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    // Copied because the text getenv points to may not survive the setenv below; later the old
    // pointer is only tested for null.
    const std::string saved = previous ? previous : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // Capturing has to begin before the system is built, as the warning comes from its
        // constructor.
        LogCapture capture;
        AudioSystem system(AudioSystem::Mode::Auto);
        EXPECT_TRUE(system.IsSilent());
        ASSERT_EQ(capture.Entries().size(), 1u);
        EXPECT_EQ(capture.Entries()[0].level, LogLevel::Warning);
        // rfind with position 0 can match only at the start, so this tests for a prefix.
        EXPECT_EQ(capture.Entries()[0].message.rfind("audio: no audio device (", 0), 0u)
            << capture.Entries()[0].message;

        AudioChannel fx;
        fx.PlayOneShot(MakeClip("shot", 0.2f), 0.5f);
        EXPECT_EQ(system.Calls().size(), 1u); // still keeps its records
    }
    if (previous)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

// Music takes tens of milliseconds to render: a looping clip renders on a thread of its own while the game
// goes on, counts as sounding meanwhile, and joins the bus at the first Collect after it is ready; a voice
// halted before then never starts. The recipe waits for the test's word, so nothing here depends on timing
// (a Start that rendered on the caller's thread would find the word not given and fail, not hang).
TEST(MixerAudioStart, MusicRendersAsidePlaysOnceReadyAndAHaltedOneNeverStarts) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    std::string error;
    auto backend = MixerAudioBackend::Open(4, error);
    ASSERT_TRUE(backend) << error;
    std::promise<void> go;
    std::shared_future<void> word = go.get_future().share();
    const auto slowMusic = [&](const char* name) {
        return std::make_shared<AudioClip>(name, 4410, 44100, [word] {
            const bool given = word.wait_for(std::chrono::seconds(5)) == std::future_status::ready;
            return std::vector<float>(4410, given ? 0.25f : 0.0f);
        });
    };
    AudioVoice music, halted;
    music.id = 1;
    halted.id = 2;
    for (AudioVoice* voice : {&music, &halted}) {
        voice->clip = slowMusic(voice == &music ? "theme" : "other");
        voice->volume = 1.0f;
        voice->loop = true;
        ASSERT_TRUE(backend->Start(*voice));
        EXPECT_FALSE(voice->clip->IsRendered()) << "Start did not wait for the render";
        EXPECT_TRUE(backend->IsSounding(*voice)) << "a voice being rendered counts as sounding";
    }
    music.paused = true;
    backend->Apply(music); // taken while it renders
    backend->Halt(halted);
    EXPECT_FALSE(backend->IsSounding(halted));
    go.set_value();
    for (int i = 0; i < 500 && !(music.clip->IsRendered() && halted.clip->IsRendered()); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    backend->Collect();
    EXPECT_EQ(music.clip->Samples()[0], 0.25f) << "rendered after the word, on its own thread";
    EXPECT_TRUE(backend->IsSounding(music));
    EXPECT_TRUE(backend->OutputPaused(music));
    EXPECT_FALSE(backend->IsSounding(halted));
    backend->Halt(music);
}

} // namespace
