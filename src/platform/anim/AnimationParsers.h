#pragma once

#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationFileReader.h"
#include "platform/anim/AnimationSet.h"
#include "platform/anim/RigDefinition.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

// The readers of the three animation file kinds (formats in resources/Animations/README.md). Each returns
// null once any error was reported through `reader`.
namespace AnimationParsers {

// One clip object; `where` locates it in the file for messages.
std::shared_ptr<AnimationClip> ParseClip(const AnimationFileReader::Json& json, AnimationFileReader& reader,
                                         const std::string& where);

// Loads the base controller named by an override file.
using BaseLoader = std::function<std::shared_ptr<const AnimationSet>(const std::string& name)>;

// A controller file, or an override file (one with "base") whose base comes from `loadBase`.
std::shared_ptr<const AnimationSet> ParseAnimationSet(const AnimationFileReader::Json& json,
                                                      AnimationFileReader& reader, const std::string& name,
                                                      const BaseLoader& loadBase);

std::shared_ptr<const RigDefinition> ParseRig(const AnimationFileReader::Json& json,
                                              AnimationFileReader& reader, const std::string& name);

} // namespace AnimationParsers
} // namespace platform
