#pragma once

#include "platform/anim/AnimatorController.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// A base controller whose clips are replaced by name: states, transitions and parameters stay the base's.
class AnimatorOverride : public AnimationSet {
public:
    using Replacement = std::pair<std::string, std::shared_ptr<const AnimationClip>>; // base clip name → clip

    AnimatorOverride(std::string overrideName, std::shared_ptr<const AnimatorController> base,
                     const std::vector<Replacement>& replacements);

    const AnimatorController& Controller() const override { return *baseController; }
    const std::shared_ptr<const AnimatorController>& Base() const { return baseController; }

private:
    std::shared_ptr<const AnimatorController> baseController;
};

} // namespace platform
