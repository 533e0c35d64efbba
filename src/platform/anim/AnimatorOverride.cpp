/*
 * Copies the base controller's clip list and swaps entries in place, so the clip indices held by
 * the base's states stay valid.
 */
#include "platform/anim/AnimatorOverride.h"

#include "platform/core/Log.h"

namespace platform {

AnimatorOverride::AnimatorOverride(std::string overrideName, std::shared_ptr<const AnimatorController> base,
                                   const std::vector<Replacement>& replacements)
    : baseController(std::move(base)) {
    name = std::move(overrideName);
    // A null base ends construction here; Controller() dereferences the base and must not be
    // called then.
    if (!baseController) return;
    clips = baseController->Clips();
    for (const auto& [baseClip, clip] : replacements) {
        int index = baseController->FindClipIndex(baseClip);
        if (index < 0) {
            Log::Warning("animation set '" + name + "' replaces clip '" + baseClip + "' that '" +
                         baseController->Name() + "' does not have");
            continue;
        }
        clips[size_t(index)] = clip;
    }
}

} // namespace platform
