/*
 * Drives audio channels against a silent AudioSystem, whose clock moves by the steps given to
 * Update, so clip ends and positions can be worked out exactly. What a channel does is read back
 * in two places: the system's voices show what sounds now, with volume and pause state, while its
 * call log shows which plays and stops were asked for. Channels are never handed the system; they
 * find the current one themselves, so one has to exist before a play has any effect.
 */
#include "platform/audio/AudioChannel.h"

#include "AudioTestClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class SilentAudio : public ::testing::Test {
protected:
    // Built before a test's own channels and destroyed after them, so those channels have a system
    // for their whole life.
    AudioSystem system{AudioSystem::Mode::Silent};

    // The system lists the voices of all channels together. Its order is kept here, because tests
    // pick a voice by its index.
    std::vector<AudioVoiceInfo> VoicesOf(const AudioChannel& channel) {
        std::vector<AudioVoiceInfo> list;
        for (auto& voice : system.Voices())
            if (voice.channel == channel.Id()) list.push_back(voice);
        return list;
    }
};

TEST(SilentAudioStart, SaysSoInOneLogLine) {
    // The system logs its line while being constructed, so the capture has to start first. The
    // fixture would build its system too early for that, hence the plain TEST.
    LogCapture capture;
    AudioSystem system(AudioSystem::Mode::Silent);
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_TRUE(capture.Contains(LogLevel::Info, "audio: silent output (no audio device is used)"));
    EXPECT_TRUE(system.IsSilent());
    EXPECT_EQ(AudioSystem::Current(), &system);
}

TEST_F(SilentAudio, OneShotIsHeardAtChannelVolumeTimesFactor) {
    // The product is held to the range 0 to 1: 0.5 x 0.5 is heard as 0.25, 0.5 x 3 = 1.5 as 1, and
    // 0.6 x -1 as 0. Mute gives 0 whatever the product.
    struct Case {
        float channelVolume, factor;
        bool mute;
        float heard;
    } cases[] = {{1.0f, 1.0f, false, 1.0f}, {0.5f, 0.5f, false, 0.25f}, {0.8f, 0.0f, false, 0.0f},
                 {0.0f, 1.0f, false, 0.0f}, {0.5f, 3.0f, false, 1.0f},  {1.0f, 0.7f, true, 0.0f},
                 {0.6f, -1.0f, false, 0.0f}};
    auto clip = MakeClip("bang", 0.5f);
    for (const auto& c : cases) {
        AudioChannel fx("fx");
        fx.SetVolume(c.channelVolume);
        fx.SetMute(c.mute);
        // The log belongs to the system and outlasts the channel of each round, so it is emptied
        // to leave this case's call alone in it.
        system.ClearCalls();
        fx.PlayOneShot(clip, c.factor);
        ASSERT_EQ(system.Calls().size(), 1u);
        const auto& call = system.Calls().front();
        EXPECT_EQ(call.kind, AudioCallKind::OneShot);
        EXPECT_EQ(call.channel, fx.Id());
        EXPECT_EQ(call.channelName, "fx");
        EXPECT_EQ(call.clip, "bang");
        EXPECT_FLOAT_EQ(call.volume, c.heard) << c.channelVolume << " x " << c.factor;
        // A one-shot that comes out at volume 0 still takes a voice and a log entry.
        ASSERT_EQ(VoicesOf(fx).size(), 1u);
        EXPECT_FLOAT_EQ(VoicesOf(fx)[0].volume, c.heard);
    }
}

TEST_F(SilentAudio, OneShotsOverlapAndEndOneByOne) {
    AudioChannel fx;
    fx.PlayOneShot(MakeClip("short", 0.1f), 1.0f);
    fx.PlayOneShot(MakeClip("mid", 0.3f), 0.5f);
    fx.PlayOneShot(MakeClip("long", 0.6f), 0.25f);
    EXPECT_EQ(VoicesOf(fx).size(), 3u);

    // A volume change reaches the one-shots that still sound, each keeping its factor.
    fx.SetVolume(0.5f);
    auto voices = VoicesOf(fx);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.25f);
    EXPECT_FLOAT_EQ(voices[2].volume, 0.125f);

    // The clock reads 0.05, 0.15, 0.35 and 0.65 s after the steps, passing the clip ends at 0.1,
    // 0.3 and 0.6 s one at a time.
    const struct {
        float advance;
        size_t sounding;
        bool playing;
    } steps[] = {{0.05f, 3, true}, {0.1f, 2, true}, {0.2f, 1, true}, {0.3f, 0, false}};
    for (const auto& step : steps) {
        system.Update(step.advance);
        EXPECT_EQ(VoicesOf(fx).size(), step.sounding);
        EXPECT_EQ(fx.IsPlaying(), step.playing);
    }
}

TEST_F(SilentAudio, MutedMusicKeepsRunning) {
    AudioChannel music("music");
    music.SetClip(MakeClip("theme", 2.0f));
    music.SetLoop(true);
    music.SetVolume(0.5f);
    music.Play();
    system.Update(0.5f);

    music.SetMute(true);
    EXPECT_FLOAT_EQ(VoicesOf(music)[0].volume, 0.0f);
    system.Update(0.5f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Time(), 1.0f, 1e-4);

    music.SetMute(false);
    EXPECT_FLOAT_EQ(VoicesOf(music)[0].volume, 0.5f);
    EXPECT_NEAR(music.Time(), 1.0f, 1e-4); // not restarted
    EXPECT_EQ(system.Calls().size(), 1u);  // mute is a setting, not a play
}

TEST_F(SilentAudio, PausedMusicHoldsItsPlace) {
    AudioChannel music;
    music.SetClip(MakeClip("theme", 2.0f));
    music.SetLoop(true);
    music.Play();
    system.Update(0.4f);

    music.Pause(true);
    // This second must not count: the position stays at 0.4 s, and the 0.1 s after the pause
    // brings it to 0.5 s, not 1.5 s.
    system.Update(1.0f);
    EXPECT_TRUE(music.IsPaused());
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(VoicesOf(music)[0].paused);
    EXPECT_NEAR(music.Time(), 0.4f, 1e-4);
    music.PlayOneShot(MakeClip("click", 0.1f)); // dropped while paused
    EXPECT_EQ(VoicesOf(music).size(), 1u);

    music.Pause(false);
    system.Update(0.1f);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Time(), 0.5f, 1e-4);
}

TEST_F(SilentAudio, GlobalPauseHoldsEveryChannelAndKeepsChannelPauses) {
    AudioChannel music, fx;
    music.SetClip(MakeClip("theme", 2.0f));
    music.Play();
    // The one-shot has to start before the channel is paused, since a paused channel drops new
    // ones.
    fx.PlayOneShot(MakeClip("boom", 0.3f));
    fx.Pause(true);

    system.PauseAll(true);
    // Five seconds would outlast both clips, 2 s and 0.3 s long, if the global pause did not hold
    // them.
    system.Update(5.0f);
    for (const auto& voice : system.Voices()) EXPECT_TRUE(voice.paused);
    EXPECT_NEAR(music.Time(), 0.0f, 1e-6);
    EXPECT_TRUE(music.IsPlaying()); // the game does not see the window being minimised

    system.PauseAll(false);
    system.Update(0.25f);
    EXPECT_NEAR(music.Time(), 0.25f, 1e-4);
    ASSERT_EQ(VoicesOf(fx).size(), 1u);
    EXPECT_TRUE(VoicesOf(fx)[0].paused); // still held by its own pause
}

TEST_F(SilentAudio, ClipEndsUnlessLooped) {
    struct Case {
        bool loop, oneShot;
        bool playingAfter;
    } cases[] = {{true, false, true}, {false, false, false}, {false, true, false}};
    for (const auto& c : cases) {
        AudioChannel channel;
        auto clip = MakeClip("blip", 0.4f);
        if (c.oneShot) {
            channel.PlayOneShot(clip);
        } else {
            channel.SetClip(clip);
            channel.SetLoop(c.loop);
            channel.Play();
        }
        for (int i = 0; i < 10; ++i) system.Update(0.3f);
        EXPECT_EQ(channel.IsPlaying(), c.playingAfter) << "loop " << c.loop << " oneShot " << c.oneShot;
        if (c.loop) {
            // 3 s is seven full rounds of 0.4 s (2.8 s) plus 0.2 s.
            EXPECT_NEAR(channel.Time(), 0.2f, 1e-3); // 3 s into a 0.4 s clip
        }
    }
}

TEST_F(SilentAudio, ShippedSoundsKeepTheirTimingAndAreNeverRendered) {
    SoundLibrary library;
    library.LoadAll(LASTEVAC_SOURCE_RESOURCES);
    AudioChannel music, fx;
    music.SetClip(library.Find("musicLevel1"));
    music.SetLoop(true);
    music.Play();
    auto shot = library.Find("gunRifle");
    fx.PlayOneShot(shot);
    // The length in whole frames, rounded down. One frame fewer stays inside the clip, and two
    // more pass its end: a 0.51 s clip gives 30 frames, still sounds after 29 (0.483 s) and is
    // over after 31 (0.517 s). The music has then run for frames + 1 steps.
    const int frames = static_cast<int>(shot->Length() * 60.0f);
    for (int i = 0; i < frames - 1; ++i) system.Update(1.0f / 60);
    EXPECT_TRUE(fx.IsPlaying()); // a shot sounds exactly its length...
    system.Update(2.0f / 60);
    EXPECT_FALSE(fx.IsPlaying()); // ...and then ends, as it would on a device
    EXPECT_NEAR(music.Time(), (frames + 1) / 60.0f, 1e-3);
    // Asked last, so that neither reading a length nor playing silently may have rendered a clip.
    for (const auto& name : library.Names()) EXPECT_FALSE(library.Find(name)->IsRendered()) << name;
}

TEST_F(SilentAudio, PlayRestartsAndStopEndsEverything) {
    AudioChannel channel("music");
    channel.SetClip(MakeClip("theme", 2.0f));
    channel.SetVolume(0.4f);
    channel.Play();
    channel.PlayOneShot(MakeClip("hit", 1.0f));
    system.Update(0.7f);
    channel.Play();
    EXPECT_NEAR(channel.Time(), 0.0f, 1e-6);
    EXPECT_EQ(VoicesOf(channel).size(), 2u); // one clip of its own, the one-shot goes on

    channel.Stop();
    EXPECT_FALSE(channel.IsPlaying());
    EXPECT_TRUE(VoicesOf(channel).empty());
    // Setting the clip or volume and calling Update leave no entry. Entry 2 is the second Play,
    // logged at the channel's volume; the Stop entry names the channel's clip, not the one-shot's.
    ASSERT_EQ(system.Calls().size(), 4u);
    const AudioCallKind kinds[] = {AudioCallKind::Play, AudioCallKind::OneShot, AudioCallKind::Play,
                                   AudioCallKind::Stop};
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(system.Calls()[i].kind, kinds[i]);
    EXPECT_FLOAT_EQ(system.Calls()[2].volume, 0.4f);
    EXPECT_EQ(system.Calls()[3].clip, "theme");
}

TEST_F(SilentAudio, MissingOrEmptyClipDoesNothing) {
    // A null pointer and a clip without samples must act alike: no voice, no log entry, and a time
    // of 0.
    AudioClipPtr missing;
    auto empty = std::make_shared<AudioClip>("empty", std::vector<float>{});
    for (const auto& clip : {missing, empty}) {
        AudioChannel channel;
        channel.PlayOneShot(clip, 1.0f);
        channel.SetClip(clip);
        channel.Play();
        EXPECT_FALSE(channel.IsPlaying());
        EXPECT_FLOAT_EQ(channel.Time(), 0.0f);
    }
    EXPECT_TRUE(system.Calls().empty());
    EXPECT_TRUE(system.Voices().empty());
}

TEST_F(SilentAudio, NewClipStopsTheOldOne) {
    AudioChannel music;
    music.SetClip(MakeClip("menu", 2.0f));
    music.Play();
    // Changing the clip ends the old voice but does not start the new one; that takes another
    // Play.
    music.SetClip(MakeClip("level", 2.0f));
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    ASSERT_EQ(VoicesOf(music).size(), 1u);
    EXPECT_EQ(VoicesOf(music)[0].clip, "level");
}

TEST_F(SilentAudio, MusicOutlastsAFloodOfOneShots) {
    AudioChannel music, fx;
    music.SetClip(MakeClip("theme", 5.0f));
    music.SetLoop(true);
    music.Play();
    // With the music, this asks for eleven voices more than the limit, and no Update runs that
    // could end any. Older one-shots must give way, not the looping music or the newest shot.
    for (int i = 0; i < AudioSystem::voiceLimit + 10; ++i)
        fx.PlayOneShot(MakeClip("shot" + std::to_string(i), 1.0f));
    auto voices = system.Voices();
    EXPECT_EQ(static_cast<int>(voices.size()), AudioSystem::voiceLimit);
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_EQ(voices.back().clip, "shot" + std::to_string(AudioSystem::voiceLimit + 9)); // the newest sounds
}

TEST(AudioChannelAlone, KeepsSettingsWithoutASystemAndOutlivesOne) {
    AudioChannel channel;
    channel.SetClip(MakeClip("theme", 1.0f));
    // The volume is clamped to 1 and kept although no system exists, whereas the plays below are
    // lost.
    channel.SetVolume(1.5f);
    channel.Play();
    channel.PlayOneShot(MakeClip("hit", 0.2f));
    EXPECT_FLOAT_EQ(channel.Volume(), 1.0f);
    EXPECT_FALSE(channel.IsPlaying());
    {
        // The clip set earlier, before there was a system, can be played once one appears. The
        // inner block then destroys the system before the channel, the reverse of the order in the
        // fixture tests.
        AudioSystem system(AudioSystem::Mode::Silent);
        channel.Play();
        EXPECT_TRUE(channel.IsPlaying());
    }
    EXPECT_FALSE(channel.IsPlaying()); // the system went first; the channel must not reach it
    channel.Stop();
}

} // namespace
