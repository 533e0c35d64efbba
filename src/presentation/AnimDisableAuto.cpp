/*
 * Each enabling starts a fresh run: a timer as long as the named clip is set, size and sprite are
 * drawn anew, and the timer's end deactivates the object until something enables it again.
 */
#include "presentation/AnimDisableAuto.h"

#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/particles/SpriteNameList.h"
#include "platform/render/components/SpriteRenderer.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "presentation/AnimationHelper.h"

REGISTER_COMPONENT(AnimDisableAuto);

namespace CosmeticRandom = platform::CosmeticRandom;

void AnimDisableAuto::Awake() {
    oriSize = transform()->localScale();
}

void AnimDisableAuto::OnEnable() {
    if (!anim) anim.Reset(GetComponent<platform::Animator>());
    // A timer left from an earlier enabling could otherwise end this run too soon.
    CancelInvoke();
    // A missing clip gives a delay of 0.
    Invoke(&AnimDisableAuto::Disable, AnimationHelper::getAnimationLength(anim.Get(), clipName));
    // Width and height are drawn separately, so proportions vary: the default limits allow 0.6 by
    // 0.9. The drawn values replace the scale, and only z comes from oriSize.
    transform()->SetLocalScale({CosmeticRandom::Range(minScale.x, maxScale.x),
                                CosmeticRandom::Range(minScale.y, maxScale.y), oriSize.z});
    if (SpriteRandom && !RandomSprite.empty())
        SpriteRandom->sprite = RandomSprite[size_t(CosmeticRandom::Range(0, int(RandomSprite.size())))];
}

void AnimDisableAuto::Disable() {
    gameObject()->SetActive(false);
}

void AnimDisableAuto::Describe(platform::FieldVisitor& v) {
    v.Field("anim", anim);
    v.Field("clipName", clipName);
    v.Field("minScale", minScale);
    v.Field("maxScale", maxScale);
    platform::DescribeSpriteNames(v, "RandomSprite", RandomSprite);
    v.Field("SpriteRandom", SpriteRandom);
}
