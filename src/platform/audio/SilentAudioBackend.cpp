/*
 * Judges by position whether a voice still sounds; loops never end.
 */
#include "platform/audio/SilentAudioBackend.h"

namespace platform {

bool SilentAudioBackend::IsSounding(const AudioVoice& voice) const {
    return voice.loop || voice.position < voice.clip->Length();
}

} // namespace platform
