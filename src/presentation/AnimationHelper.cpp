/*
 * Looks up a clip's length, guarding against an animator that cannot answer.
 */
#include "presentation/AnimationHelper.h"

#include "platform/anim/Animator.h"

float AnimationHelper::getAnimationLength(const platform::Animator* anim, std::string_view animName) {
    if (!anim || !anim->HasController()) return 0;
    return anim->GetClipLength(animName);
}
