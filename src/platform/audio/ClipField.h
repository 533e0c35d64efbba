#pragma once

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/resources/FieldVisitor.h"

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A clip slot in a template names its sound; the slot holds the synthesised clip of that name.
inline void DescribeClip(FieldVisitor& visitor, std::string_view field, AudioClipPtr& clip) {
    std::string name = clip ? clip->Name() : std::string();
    const std::string before = name;
    visitor.Asset(field, name, AssetKind::AudioClip);
    if (name != before) clip = name.empty() ? nullptr : SoundLibrary::Instance().Find(name);
}

// A list of variations, one of which plays at random.
inline void DescribeClips(FieldVisitor& visitor, std::string_view field, std::vector<AudioClipPtr>& clips) {
    std::vector<std::string> names;
    for (auto& clip : clips) names.push_back(clip ? clip->Name() : std::string());
    const auto before = names;
    visitor.Field(field, names);
    if (names == before) return;
    clips.clear();
    for (auto& name : names) clips.push_back(name.empty() ? nullptr : SoundLibrary::Instance().Find(name));
}

} // namespace platform
