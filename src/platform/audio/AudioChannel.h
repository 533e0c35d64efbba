#pragma once

#include "platform/audio/AudioClip.h"

#include <string>

namespace platform {

// A playback channel with one clip of its own (optionally looped) and any number of overlapping
// one-shots. Owned by whoever plays through it (the sound manager holds one for music, one for
// effects); it plays through AudioSystem::Current() and keeps its settings while there is none.
class AudioChannel {
public:
    explicit AudioChannel(std::string name = {});
    ~AudioChannel();
    AudioChannel(const AudioChannel&) = delete;
    AudioChannel& operator=(const AudioChannel&) = delete;

    int Id() const { return id; }
    const std::string& Name() const { return name; }

    // A different clip stops the one that is playing; Play starts the new one.
    void SetClip(AudioClipPtr newClip);
    const AudioClipPtr& Clip() const { return clip; }
    // Takes effect at the next Play.
    void SetLoop(bool value) { loop = value; }
    bool Loop() const { return loop; }
    // 0..1; applies at once to the clip and to one-shots that are still sounding.
    void SetVolume(float value);
    float Volume() const { return volume; }
    // Silences the channel while everything on it keeps running.
    void SetMute(bool value);
    bool Mute() const { return mute; }

    // Starts the clip from its beginning (and ends a pause); nothing happens without a playable clip.
    void Play();
    // Ends the clip and every one-shot of the channel.
    void Stop();
    // Holds the clip and the one-shots where they are; while paused, new one-shots are dropped.
    void Pause(bool paused);
    bool IsPaused() const { return paused; }
    // True while the clip or any one-shot is sounding (muted counts, paused does not).
    bool IsPlaying() const;
    // Plays clip once on top of whatever sounds, heard at Volume() x volumeFactor.
    void PlayOneShot(const AudioClipPtr& oneShot, float volumeFactor = 1.0f);
    // Seconds into the clip (wrapped when looping); 0 when it is not playing.
    float Time() const;

private:
    int id;
    std::string name;
    AudioClipPtr clip;
    bool loop = false;
    float volume = 1.0f;
    bool mute = false;
    bool paused = false;
};

} // namespace platform
