/*
 * Shows or hides a button each frame by whether a rewarded video is reported, and asks for that
 * video on a press. Both paths look the advert manager up anew and tolerate its absence; a press
 * passes VideoReward::Grant along as the reward callback.
 */
#include "services/GiftVideoAd.h"

#include "audio/SoundManager.h"
#include "platform/resources/ComponentRegistry.h"
#include "platform/resources/FieldVisitor.h"
#include "platform/ui/Text.h"
#include "services/GameADManager.h"
#include "services/VideoReward.h"

REGISTER_COMPONENT(GiftVideoAd);

void GiftVideoAd::Awake() {
    RegisterHook("WatchVideoAd", &GiftVideoAd::WatchVideoAd);
}

void GiftVideoAd::Update() {
    auto* ads = VideoReward::Find(adsReportedMissing);
    // A missing manager hides the button as well.
    if (auto* shown = button.Get()) shown->SetActive(ads && ads->IsRewardedAd());
}

void GiftVideoAd::WatchVideoAd() {
    SoundManager::Click();
    if (auto* ads = VideoReward::Find(adsReportedMissing)) ads->ShowRewardedAd(&VideoReward::Grant);
}

void GiftVideoAd::Describe(platform::FieldVisitor& visitor) {
    visitor.Field("button", button);
    visitor.Field("rewardedTxt", rewardedTxt);
}
